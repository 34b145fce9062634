#pragma once

#include <cstdint>
#include <string>

namespace ink {

// What one paid event of an "Admob" ad is worth.
struct AdmobAdValue {
  enum class PrecisionType { Unknown, Estimated, PublisherProvided, Precise };

  int64_t value = 0;  // millionths of the currency
  std::string currencyCode = "USD";
  PrecisionType precision = PrecisionType::Estimated;

  int64_t Value() const { return value; }
  const std::string& CurrencyCode() const { return currencyCode; }
};

}  // namespace ink
