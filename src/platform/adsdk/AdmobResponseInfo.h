#pragma once

#include <string>

namespace ink {

// Where a loaded "Admob" ad came from. The game only logs its text form.
struct AdmobResponseInfo {
  std::string responseId;  // 16 hexadecimal digits; empty before a load succeeded
  std::string adUnitId;
  std::string adapterClassName = "AdmobTestAdapter";

  const std::string& GetResponseId() const { return responseId; }
  const std::string& GetMediationAdapterClassName() const { return adapterClassName; }
  // "{ ResponseId: 0f3a..., AdUnitId: ..., Adapter: AdmobTestAdapter }"
  std::string ToString() const;
};

}  // namespace ink
