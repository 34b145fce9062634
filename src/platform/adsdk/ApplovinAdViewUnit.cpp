/*
 * Runs a load loop and a visibility state that meet at the paid impression. Load draws its answer
 * at once but delivers it through the dispatcher after the latency; a fill replaces the box view,
 * and ScheduleRefresh leads back to Load. Show may come before or after the answer: whichever
 * comes second pays, and impressionPaid_ keeps the two paths from both paying. Posted work and
 * view callbacks hold a weak copy of alive_ to notice that the unit is gone, and test it again
 * after a Raise before touching members, because a handler may destroy the unit.
 */
#include "platform/adsdk/ApplovinAdViewUnit.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/adsdk/AdDispatcher.h"
#include "platform/adsdk/AdOutcomes.h"
#include "platform/adsdk/AdScreenMetrics.h"
#include "platform/adsdk/ApplovinCallbacks.h"
#include "platform/adsdk/ApplovinLoadAnswer.h"
#include "platform/adsdk/TestAdBoxView.h"
#include "platform/adsdk/TestAdCanvas.h"
#include "platform/adsdk/TestLandingPageView.h"

namespace ink {

ApplovinAdViewUnit::ApplovinAdViewUnit(Kind kind, std::string adUnitId, ApplovinAdViewPosition position,
                                       bool autoRefresh, const bool& sdkInitialized, AdOutcomes& outcomes,
                                       AdDispatcher& dispatcher)
    : kind_(kind),
      adUnitId_(std::move(adUnitId)),
      position_(position),
      autoRefresh_(autoRefresh),
      sdkInitialized_(sdkInitialized),
      outcomes_(outcomes),
      dispatcher_(dispatcher) {
  // These two fields stay fixed for the unit's life; a filled load replaces only the creative and
  // the revenue in info_.
  info_.adUnitIdentifier = adUnitId_;
  info_.adFormat = kind_ == Kind::Banner ? "BANNER" : "MREC";
  Load();
}

ApplovinAdViewUnit::~ApplovinAdViewUnit() = default;

ApplovinAdViewEvents& ApplovinAdViewUnit::Events() const {
  return kind_ == Kind::Banner ? ApplovinCallbacks::Banner() : ApplovinCallbacks::MRec();
}

UiRect ApplovinAdViewUnit::ScreenRect() const {
  const Vec2 screen = AdScreenMetrics::SizeInDp();
  Vec2 size{300, 250};
  if (kind_ == Kind::Banner) {
    // Banners are adaptive unless the parameter is exactly "false". The height keeps the 320 x 50
    // proportion within 50 to 90 dp: a screen 480 dp wide gives 75, one 768 dp wide gives 120, cut
    // to 90.
    auto adaptive = extras_.find("adaptive_banner");
    const bool isAdaptive = adaptive == extras_.end() || adaptive->second != "false";
    size = isAdaptive ? Vec2{screen.x, std::clamp(std::round(screen.x * 50.0f / 320.0f), 50.0f, 90.0f)} : Vec2{320, 50};
  }
  // Starts centred, and each switch moves one axis to an edge or leaves it. On an 800 x 600 screen
  // a 300 x 250 box starts at (250, 175); BottomRight moves it to (500, 350).
  float x = (screen.x - size.x) * 0.5f, y = (screen.y - size.y) * 0.5f;
  switch (position_) {
    case ApplovinAdViewPosition::TopLeft:
    case ApplovinAdViewPosition::CenterLeft:
    case ApplovinAdViewPosition::BottomLeft:
      x = 0;
      break;
    case ApplovinAdViewPosition::TopRight:
    case ApplovinAdViewPosition::CenterRight:
    case ApplovinAdViewPosition::BottomRight:
      x = screen.x - size.x;
      break;
    default:
      break;
  }
  switch (position_) {
    case ApplovinAdViewPosition::TopLeft:
    case ApplovinAdViewPosition::TopCenter:
    case ApplovinAdViewPosition::TopRight:
      y = 0;
      break;
    case ApplovinAdViewPosition::BottomLeft:
    case ApplovinAdViewPosition::BottomCenter:
    case ApplovinAdViewPosition::BottomRight:
      y = screen.y - size.y;
      break;
    default:
      break;
  }
  return {x, y, size.x, size.y};
}

void ApplovinAdViewUnit::SetExtraParameter(const std::string& key, const std::string& value) { extras_[key] = value; }

void ApplovinAdViewUnit::SetBackgroundColor(Color color) { background_ = color; }

void ApplovinAdViewUnit::SetAutoRefresh(bool on) {
  if (autoRefresh_ == on) return;
  autoRefresh_ = on;
  // Makes a waiting refresh stale, so switching off and on again cannot leave two timers running.
  // During a load nothing is scheduled here, because the answer does it.
  ++refreshGeneration_;
  if (on && !loading_) ScheduleRefresh();
}

bool ApplovinAdViewUnit::IsOnScreen() const { return view_ && view_->IsVisible(); }

void ApplovinAdViewUnit::Load() {
  if (loading_) return;
  loading_ = true;
  ++refreshGeneration_;  // this load stands in for the refresh that was waiting
  // The outcome is settled now, not when the latency ends: a load begun before the SDK started
  // still fails if the SDK starts meanwhile.
  const ApplovinLoadAnswer answer = ApplovinLoadAnswer::Draw(outcomes_, adUnitId_, sdkInitialized_);
  const int64_t latency = answer.latencyMs;
  const std::string creative = answer.creative;
  const double revenue = answer.revenue;
  const std::optional<ApplovinErrorInfo> error = answer.error;
  const std::weak_ptr<int> alive = alive_;
  dispatcher_.Post(latency, [this, alive, error, creative, revenue] {
    if (alive.expired()) return;
    // Cleared, and the next refresh scheduled, before any event is raised: a handler may then call
    // Load again or switch auto-refresh off, and either one cancels that refresh.
    loading_ = false;
    if (autoRefresh_) ScheduleRefresh();
    if (error) {
      // A refresh that finds nothing leaves the last ad in place.
      Events().OnAdLoadFailedEvent.Raise(adUnitId_, *error);
      return;
    }
    hasAd_ = true;
    impressionPaid_ = false;
    info_.creativeIdentifier = creative;
    info_.revenue = revenue;
    // Place, size and background are read afresh for each ad, so an extra parameter or colour set
    // after a load shows only from the next filled one.
    const UiRect rect = ScreenRect();
    const UiRect pixels{AdScreenMetrics::DpToPixels(rect.x), AdScreenMetrics::DpToPixels(rect.y),
                        AdScreenMetrics::DpToPixels(rect.width), AdScreenMetrics::DpToPixels(rect.height)};
    const bool banner = kind_ == Kind::Banner;
    const std::string caption = banner ? (rect.width <= 320 ? "A 320 x 50 test banner" : "Full-width test banner")
                                       : "A 300 x 250 test rectangle";
    view_ = std::make_unique<TestAdBoxView>("Applovin", caption, pixels,
                                            banner ? TestAdCanvas::kBannerOrder : TestAdCanvas::kMrecOrder,
                                            banner ? background_ : std::nullopt, [this, alive] {
                                              if (!alive.expired()) OpenLandingPage();
                                            });
    view_->SetVisible(shown_);
    Events().OnAdLoadedEvent.Raise(adUnitId_, info_);
    // The loaded handler may have destroyed the unit, hidden it, or called Show, which pays by
    // itself; hence all three tests, with alive first.
    if (!alive.expired() && shown_ && !impressionPaid_) {
      impressionPaid_ = true;
      Events().OnAdRevenuePaidEvent.Raise(adUnitId_, info_);
    }
  });
}

void ApplovinAdViewUnit::ScheduleRefresh() {
  const uint32_t generation = ++refreshGeneration_;
  dispatcher_.Post(kRefreshMs, [this, alive = std::weak_ptr<int>(alive_), generation] {
    // Only the newest generation may load. If this task was posted with 5 and a manual Load raised
    // the counter to 6, it ends here and the answer to that load schedules its own successor.
    if (alive.expired() || generation != refreshGeneration_ || !autoRefresh_) return;
    Load();
  });
}

void ApplovinAdViewUnit::Show() {
  shown_ = true;
  if (view_) view_->SetVisible(true);
  // Without an ad the answer will pay instead. The flag is set before posting, so Show, Hide, Show
  // on one ad pays once; info is copied because a refresh may overwrite info_ before the task
  // runs.
  if (hasAd_ && !impressionPaid_) {
    impressionPaid_ = true;
    dispatcher_.Post(0, [this, alive = std::weak_ptr<int>(alive_), info = info_] {
      if (!alive.expired()) Events().OnAdRevenuePaidEvent.Raise(adUnitId_, info);
    });
  }
}

void ApplovinAdViewUnit::Hide() {
  // Loading and refreshing go on while hidden; an ad that arrives then stays unpaid until Show.
  shown_ = false;
  if (view_) view_->SetVisible(false);
}

void ApplovinAdViewUnit::OpenLandingPage() {
  // Further clicks are ignored while the page is open, so they raise no events.
  if (landing_) return;
  const std::weak_ptr<int> alive = alive_;
  landing_ = std::make_unique<TestLandingPageView>("Applovin", [this, alive] {
    if (alive.expired() || !landing_) return;
    landing_.reset();
    dispatcher_.Post(0, [this, alive, info = info_] {
      if (!alive.expired()) Events().OnAdCollapsedEvent.Raise(adUnitId_, info);
    });
  });
  dispatcher_.Post(0, [this, alive, info = info_] {
    if (alive.expired()) return;
    Events().OnAdClickedEvent.Raise(adUnitId_, info);
    if (!alive.expired()) Events().OnAdExpandedEvent.Raise(adUnitId_, info);
  });
}

}  // namespace ink
