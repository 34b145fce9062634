#pragma once

#include <string>

#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/ApplovinAdInfo.h"
#include "platform/adsdk/ApplovinErrorInfo.h"

namespace ink {

// The events of "Applovin" banners and MRECs. Expanded and collapsed frame the advertiser's page that a click
// opens over the game.
struct ApplovinAdViewEvents {
  AdEvent<std::string, ApplovinAdInfo> OnAdLoadedEvent;
  AdEvent<std::string, ApplovinErrorInfo> OnAdLoadFailedEvent;
  AdEvent<std::string, ApplovinAdInfo> OnAdClickedEvent;
  AdEvent<std::string, ApplovinAdInfo> OnAdRevenuePaidEvent;
  AdEvent<std::string, ApplovinAdInfo> OnAdExpandedEvent;
  AdEvent<std::string, ApplovinAdInfo> OnAdCollapsedEvent;

  void Clear() {
    OnAdLoadedEvent.Clear();
    OnAdLoadFailedEvent.Clear();
    OnAdClickedEvent.Clear();
    OnAdRevenuePaidEvent.Clear();
    OnAdExpandedEvent.Clear();
    OnAdCollapsedEvent.Clear();
  }
};

}  // namespace ink
