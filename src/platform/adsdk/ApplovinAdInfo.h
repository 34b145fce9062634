#pragma once

#include <string>

namespace ink {

// What the "Applovin" SDK tells about the ad behind an event.
struct ApplovinAdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;  // "INTER", "REWARDED", "BANNER", "MREC"
  std::string networkName = "Applovin test network";
  std::string creativeIdentifier;
  std::string placement;
  double revenue = 0.0;  // in the currency's units, for one impression
};

}  // namespace ink
