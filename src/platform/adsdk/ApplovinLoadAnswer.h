#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/adsdk/ApplovinErrorInfo.h"

namespace ink {

class AdOutcomes;

// What an "Applovin" load will answer, drawn when the load starts: after how long, and either the filled ad's
// creative and revenue or the error. Every kind of unit draws it the same way, in the same order, so that a
// profile and a seed always give the same answers.
struct ApplovinLoadAnswer {
  int64_t latencyMs = 0;
  std::string creative;
  double revenue = 0.0;
  std::optional<ApplovinErrorInfo> error;

  static ApplovinLoadAnswer Draw(AdOutcomes& outcomes, const std::string& adUnitId, bool sdkInitialized);
};

}  // namespace ink
