/*
 * Keeps each event set in a function-local static, built on first use and shared by the whole
 * program. Banner and MRec return separate objects of one type, so a handler added to one does not
 * hear the other.
 */
#include "platform/adsdk/ApplovinCallbacks.h"

namespace ink {

AdEvent<ApplovinSdkConfiguration>& ApplovinCallbacks::OnSdkInitializedEvent() {
  static AdEvent<ApplovinSdkConfiguration> event;
  return event;
}

ApplovinFullScreenAdEvents& ApplovinCallbacks::Interstitial() {
  static ApplovinFullScreenAdEvents events;
  return events;
}

ApplovinRewardedAdEvents& ApplovinCallbacks::Rewarded() {
  static ApplovinRewardedAdEvents events;
  return events;
}

ApplovinAdViewEvents& ApplovinCallbacks::Banner() {
  static ApplovinAdViewEvents events;
  return events;
}

ApplovinAdViewEvents& ApplovinCallbacks::MRec() {
  static ApplovinAdViewEvents events;
  return events;
}

// A set added above needs its line here too, or its handlers would survive the clearing.
void ApplovinCallbacks::ClearAll() {
  OnSdkInitializedEvent().Clear();
  Interstitial().Clear();
  Rewarded().Clear();
  Banner().Clear();
  MRec().Clear();
}

}  // namespace ink
