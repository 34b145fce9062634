#pragma once

#include <string>

#include "platform/adsdk/ApplovinFullScreenAdEvents.h"
#include "platform/adsdk/ApplovinReward.h"

namespace ink {

// The events of "Applovin" rewarded ads: those of every full-screen ad and the received reward, raised when the
// viewer has watched to the end, before the ad is hidden.
struct ApplovinRewardedAdEvents : ApplovinFullScreenAdEvents {
  AdEvent<std::string, ApplovinReward, ApplovinAdInfo> OnAdReceivedRewardEvent;

  void Clear() {
    ApplovinFullScreenAdEvents::Clear();
    OnAdReceivedRewardEvent.Clear();
  }
};

}  // namespace ink
