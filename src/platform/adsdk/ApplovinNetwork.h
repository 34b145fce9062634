#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/adsdk/ApplovinAdViewPosition.h"
#include "platform/adsdk/ApplovinAdViewUnit.h"
#include "platform/adsdk/ApplovinFullScreenUnit.h"

namespace ink {

class AdDispatcher;
class AdOutcomes;

// The state of the "Applovin" SDK behind ApplovinSdk: its key and start-up, and its ad units by id.
class ApplovinNetwork {
 public:
  ApplovinNetwork(AdOutcomes& outcomes, AdDispatcher& dispatcher);
  ~ApplovinNetwork();
  ApplovinNetwork(const ApplovinNetwork&) = delete;
  ApplovinNetwork& operator=(const ApplovinNetwork&) = delete;

  void SetSdkKey(std::string key) { sdkKey_ = std::move(key); }
  // One start-up at a time; each answers with the initialised event, or with nothing when it fails.
  void InitializeSdk();
  bool IsInitialized() const { return initialized_; }

  ApplovinFullScreenUnit& FullScreen(bool rewarded, const std::string& adUnitId);

  void CreateAdView(ApplovinAdViewUnit::Kind kind, const std::string& adUnitId, ApplovinAdViewPosition position);
  ApplovinAdViewUnit* AdView(ApplovinAdViewUnit::Kind kind, const std::string& adUnitId);
  void DestroyAdView(ApplovinAdViewUnit::Kind kind, const std::string& adUnitId);
  // Remembered for units not created yet, as the game may start the refresh before it creates the banner.
  void SetAutoRefresh(ApplovinAdViewUnit::Kind kind, const std::string& adUnitId, bool on);

 private:
  using ViewMap = std::map<std::string, std::unique_ptr<ApplovinAdViewUnit>>;
  ViewMap& Views(ApplovinAdViewUnit::Kind kind);
  std::map<std::string, bool>& AutoRefresh(ApplovinAdViewUnit::Kind kind);

  AdOutcomes& outcomes_;
  AdDispatcher& dispatcher_;
  std::string sdkKey_;
  bool initialized_ = false;
  bool initializing_ = false;
  std::map<std::string, std::unique_ptr<ApplovinFullScreenUnit>> interstitials_;
  std::map<std::string, std::unique_ptr<ApplovinFullScreenUnit>> rewarded_;
  ViewMap banners_;
  ViewMap mrecs_;
  std::map<std::string, bool> bannerAutoRefresh_;
  std::map<std::string, bool> mrecAutoRefresh_;
};

}  // namespace ink
