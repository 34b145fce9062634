#pragma once

#include <functional>

#include "platform/adsdk/AdmobInitializationStatus.h"

namespace ink {

// The "Admob" SDK's start-up. Events always reach the game on the main thread, at the task point of a frame; the
// switch is kept as the game set it, for the SDK's callers to read back.
class AdmobSdk {
 public:
  static void SetRaiseAdEventsOnMainThread(bool on);
  static bool RaiseAdEventsOnMainThread();
  // The completion runs once the SDK is ready, after the profile's latency; every call answers once.
  static void Initialize(std::function<void(const AdmobInitializationStatus&)> onComplete);
  static bool IsInitialized();
};

}  // namespace ink
