#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ink {

// The build-time values of the app, as data/settings.json and its overrides leave them.
// Members without a default (unit ids, the SDK key, addresses) have no sensible value in code: the bundled file
// must supply them, so that keys and secrets never live in the source.
struct Settings {
  // Ad profiles the simulated ad networks know; "fill" is what a player on a good connection sees.
  static constexpr std::array<std::string_view, 4> adProfileNames{"fill", "nofill", "offline", "slow"};

  struct AdmobUnits {
    std::string bannerId;          // standard banner
    std::string interId;           // interstitial
    std::string rewardId;          // rewarded ad
    std::string openAdsId;         // app-open ad
    std::string nativeAdsId;       // native overlay
    std::string bannerCollapseId;  // collapsible banner
  };

  struct ApplovinUnits {
    std::string sdkKey;    // secret: never logged
    std::string bannerId;  // banner
    std::string interId;   // interstitial
    std::string rewardId;  // rewarded ad
    std::string mrecId;    // medium rectangle
  };

  struct Ads {
    std::string profile = "fill";  // one of adProfileNames
    std::string requestKeyword;    // passed with every ad request
    // When set, every answer of the simulated networks comes this long after its call, drawn evenly between
    // the two, in place of the profile's own times: how an operator tries the game against a nearer or a
    // farther ad server.
    std::optional<int64_t> minLatencyMs;
    std::optional<int64_t> maxLatencyMs;
    AdmobUnits admob;
    ApplovinUnits applovin;
  };

  struct Store {
    std::string pageUrl;  // opened by the rate, update and feedback buttons
  };

  struct Network {
    std::string probeUrl;         // plain http: the connectivity probe must not depend on certificates
    double timeoutSeconds = 10.0;  // every HTTP request gives up after this long
  };

  struct RemoteConfig {
    std::string url;                   // empty: the bundled data/remote_config.json
    int64_t cacheLifetimeSeconds = 0;  // a fetch younger than this is served from the cache
  };

  struct Analytics {
    std::string uploadUrl;  // empty: events stay in the local log only
  };

  struct App {
    std::string platform = "Android";  // the platform kind the game reports
    std::string version = "1.0.0";     // three dot-separated whole numbers
  };

  Ads ads;
  Store store;
  Network network;
  RemoteConfig remoteConfig;
  Analytics analytics;
  App app;
};

}  // namespace ink
