#pragma once

#include <string>

namespace ink {

// Why an "Applovin" load or display failed.
struct ApplovinErrorInfo {
  static constexpr int kNoFill = 204;
  static constexpr int kNoNetwork = -1000;
  static constexpr int kInvalidAdUnitId = -5001;
  static constexpr int kSdkNotInitialized = -5002;
  static constexpr int kAdNotReady = -5003;
  static constexpr int kDisplayFailed = -5004;

  int code = 0;
  std::string message;
};

}  // namespace ink
