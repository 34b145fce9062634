#pragma once

#include <string>
#include <utility>
#include <variant>

namespace ink {

// One named parameter of an analytics event: a text or a floating-point number.
struct AnalyticsParameter {
  std::string name;
  std::variant<std::string, double> value;

  static AnalyticsParameter Text(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
  static AnalyticsParameter Number(std::string name, double value) { return {std::move(name), value}; }

  bool operator==(const AnalyticsParameter&) const = default;
};

}  // namespace ink
