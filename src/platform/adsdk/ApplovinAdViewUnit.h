#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/adsdk/ApplovinAdInfo.h"
#include "platform/adsdk/ApplovinAdViewPosition.h"
#include "platform/engine/Color.h"
#include "platform/ui/UiRect.h"

namespace ink {

class AdDispatcher;
class AdOutcomes;
class TestAdBoxView;
class TestLandingPageView;
struct ApplovinAdViewEvents;

// One "Applovin" banner or MREC: created hidden, it loads at once and, while auto-refresh runs, loads a fresh ad
// every 30 s after each answer, filled or not. It is on screen when shown and holding an ad; each new ad that
// reaches the screen is one paid impression. A click opens the advertiser's page (expanded, then collapsed).
class ApplovinAdViewUnit {
 public:
  enum class Kind { Banner, MRec };
  static constexpr int64_t kRefreshMs = 30000;

  // `sdkInitialized` is the network's own flag: a load before the SDK started fails.
  ApplovinAdViewUnit(Kind kind, std::string adUnitId, ApplovinAdViewPosition position, bool autoRefresh,
                     const bool& sdkInitialized, AdOutcomes& outcomes, AdDispatcher& dispatcher);
  ~ApplovinAdViewUnit();
  ApplovinAdViewUnit(const ApplovinAdViewUnit&) = delete;
  ApplovinAdViewUnit& operator=(const ApplovinAdViewUnit&) = delete;

  void SetExtraParameter(const std::string& key, const std::string& value);
  void SetBackgroundColor(Color color);
  void SetAutoRefresh(bool on);
  void Load();
  void Show();
  void Hide();

  bool IsShown() const { return shown_; }
  bool HasAd() const { return hasAd_; }
  bool IsOnScreen() const;
  bool AutoRefresh() const { return autoRefresh_; }
  UiRect ScreenRect() const;  // in dp, where the ad is drawn

 private:
  ApplovinAdViewEvents& Events() const;
  void ScheduleRefresh();
  void Refresh();
  void OpenLandingPage();

  Kind kind_;
  std::string adUnitId_;
  ApplovinAdViewPosition position_;
  bool autoRefresh_;
  const bool& sdkInitialized_;
  AdOutcomes& outcomes_;
  AdDispatcher& dispatcher_;
  std::map<std::string, std::string> extras_;
  std::optional<Color> background_;
  bool shown_ = false;
  bool hasAd_ = false;
  bool loading_ = false;
  bool impressionPaid_ = false;  // the current ad has been on screen
  uint32_t refreshGeneration_ = 0;
  ApplovinAdInfo info_;
  std::unique_ptr<TestAdBoxView> view_;
  std::unique_ptr<TestLandingPageView> landing_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace ink
