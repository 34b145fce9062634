/*
 * Static calls that forward to the current AdSdkCore and keep no state themselves. Without a core
 * the queries answer false, while the switch is not stored and Initialize drops its completion
 * without running it.
 */
#include "platform/adsdk/AdmobSdk.h"

#include <utility>

#include "platform/adsdk/AdSdkCore.h"

namespace ink {

void AdmobSdk::SetRaiseAdEventsOnMainThread(bool on) {
  if (AdSdkCore* core = AdSdkCore::Require("the Admob main-thread switch")) core->SetRaiseAdEventsOnMainThread(on);
}

bool AdmobSdk::RaiseAdEventsOnMainThread() {
  AdSdkCore* core = AdSdkCore::Current();
  return core && core->RaiseAdEventsOnMainThread();
}

void AdmobSdk::Initialize(std::function<void(const AdmobInitializationStatus&)> onComplete) {
  if (AdSdkCore* core = AdSdkCore::Require("the Admob start-up")) core->InitializeAdmob(std::move(onComplete));
}

bool AdmobSdk::IsInitialized() {
  AdSdkCore* core = AdSdkCore::Current();
  return core && core->AdmobInitialized();
}

}  // namespace ink
