/*
 * Carries a simulated banner from request to screen. LoadAd asks the core for an answer, which
 * either raises the failure event or builds the strip and, for a collapsible request that may
 * expand, the expanded view; a tap opens a landing page. Events that follow taps, closings and
 * Show are posted to a later frame, through weak references that do not keep a dropped view alive.
 * Handlers may destroy the view, so destroyed_ is checked again between events.
 */
#include "platform/adsdk/AdmobBannerView.h"

#include <utility>

#include "platform/adsdk/AdScreenMetrics.h"
#include "platform/adsdk/AdSdkCore.h"
#include "platform/adsdk/TestAdBoxView.h"
#include "platform/adsdk/TestAdCanvas.h"
#include "platform/adsdk/TestExpandedBannerView.h"
#include "platform/adsdk/TestLandingPageView.h"

namespace ink {

std::shared_ptr<AdmobBannerView> AdmobBannerView::Create(std::string adUnitId, AdmobAdSize size,
                                                         AdmobAdPosition position) {
  auto view = std::make_shared<AdmobBannerView>(Key{}, std::move(adUnitId), size, position);
  // The callbacks reach the view by locking self_, so a view made without this step would ignore
  // its load answers and taps.
  view->self_ = view;
  return view;
}

AdmobBannerView::AdmobBannerView(Key, std::string adUnitId, AdmobAdSize size, AdmobAdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {
  // Full width becomes a number once, here; ScreenRect later places that fixed size on the screen
  // as it then measures.
  if (size_.width == AdmobAdSize::kFullWidth) size_ = AdmobAdSize::PortraitAnchoredAdaptiveBanner(size_.width);
}

AdmobBannerView::~AdmobBannerView() = default;

UiRect AdmobBannerView::ScreenRect() const {
  const Vec2 screen = AdScreenMetrics::SizeInDp();
  const float w = static_cast<float>(size_.width), h = static_cast<float>(size_.height);
  // On a 360 x 640 screen, a 320 x 50 bottom banner lands at x = 20, y = 590.
  return {(screen.x - w) * 0.5f, position_ == AdmobAdPosition::Top ? 0.0f : screen.y - h, w, h};
}

bool AdmobBannerView::IsVisible() const { return strip_ && strip_->IsVisible(); }

bool AdmobBannerView::IsExpanded() const { return expanded_ != nullptr; }

void AdmobBannerView::LoadAd(const AdmobAdRequest& request) {
  if (destroyed_) return;
  AdSdkCore* core = AdSdkCore::Require("an Admob banner load");
  if (!core) return;
  // A newer load or Destroy moves the number on, so an older answer still on its way is dropped
  // without an event.
  const uint32_t generation = ++loadGeneration_;
  core->AnswerAdmobLoad(adUnitId_,
                        [weak = self_, generation, request](std::optional<AdmobAdError> error, AdmobResponseInfo info) {
                          auto self = weak.lock();
                          if (!self || self->destroyed_ || generation != self->loadGeneration_) return;
                          if (error) {
                            self->OnAdFailedToLoad.Raise(*error);
                            return;
                          }
                          self->OnLoaded(request, std::move(info));
                        });
}

void AdmobBannerView::OnLoaded(const AdmobAdRequest& request, AdmobResponseInfo info) {
  auto keep = self_.lock();  // handlers may drop the caller's last reference
  responseInfo_ = std::move(info);
  loaded_ = true;
  // Each successful load counts an impression of its own.
  impressionRecorded_ = false;
  auto collapsible = request.extras.find("collapsible");
  collapsible_ =
      collapsible != request.extras.end() && (collapsible->second == "bottom" || collapsible->second == "top");
  const UiRect rect = ScreenRect();
  const UiRect pixels{AdScreenMetrics::DpToPixels(rect.x), AdScreenMetrics::DpToPixels(rect.y),
                      AdScreenMetrics::DpToPixels(rect.width), AdScreenMetrics::DpToPixels(rect.height)};
  const std::weak_ptr<AdmobBannerView> weak = self_;
  strip_ = std::make_unique<TestAdBoxView>("Admob", collapsible_ ? "Collapsible test banner" : "Full-width test banner",
                                           pixels, TestAdCanvas::kBannerOrder, std::nullopt, [weak] {
                                             if (auto self = weak.lock()) self->OpenLandingPage();
                                           });
  bool expand = false;
  if (collapsible_) {
    auto id = request.extras.find("collapsible_request_id");
    AdSdkCore* core = AdSdkCore::Current();
    // A repeated id gets the strip alone, while a missing one passes as empty and is granted every
    // time. The claim is spent even if the banner is hidden.
    expand = core && core->ClaimCollapsibleExpansion(id == request.extras.end() ? std::string() : id->second);
  }
  // The previous load's expanded view goes even when the new one does not expand, and no close
  // event is raised for it.
  expanded_.reset();
  if (expand) {
    const bool atBottom = collapsible->second == "bottom";
    expanded_ = std::make_unique<TestExpandedBannerView>(
        "Admob", atBottom,
        [weak] {
          if (auto self = weak.lock()) self->OpenLandingPage();
        },
        [weak] {
          if (auto self = weak.lock()) self->Collapse();
        });
  }
  // Applies a Hide made before the answer came, and runs ahead of the handlers so that a Show or
  // Hide of theirs has the last word.
  UpdateVisibility();
  OnAdLoaded.Raise();
  if (destroyed_) return;
  // A banner loaded while hidden records nothing yet; Show does it later.
  if (IsVisible()) RecordImpression();
  if (destroyed_) return;
  if (expanded_) OnAdFullScreenContentOpened.Raise();
}

void AdmobBannerView::UpdateVisibility() {
  if (strip_) strip_->SetVisible(!hidden_);
  if (expanded_) expanded_->SetVisible(!hidden_);
}

void AdmobBannerView::RecordImpression() {
  if (impressionRecorded_ || destroyed_) return;
  // Set before the events, so a handler that calls Show cannot count the impression twice.
  impressionRecorded_ = true;
  AdSdkCore* core = AdSdkCore::Current();
  // Drawn before the handlers run, so one that shuts the SDKs down does not change the amount.
  // Without a core it is 0.
  const AdmobAdValue paid{core ? core->Outcomes().PaidMicros() : 0, "USD", AdmobAdValue::PrecisionType::Estimated};
  OnAdImpressionRecorded.Raise();
  if (!destroyed_) OnAdPaid.Raise(paid);
}

void AdmobBannerView::Show() {
  if (destroyed_) return;
  hidden_ = false;
  UpdateVisibility();
  if (loaded_ && !impressionRecorded_) {
    AdSdkCore::Post(0, [weak = self_] {
      // Visibility is checked again because Hide or Destroy may have come since the call.
      if (auto self = weak.lock(); self && self->IsVisible()) self->RecordImpression();
    });
  }
}

void AdmobBannerView::Hide() {
  if (destroyed_) return;
  hidden_ = true;
  UpdateVisibility();
}

void AdmobBannerView::Destroy() {
  destroyed_ = true;
  // Final for this view: LoadAd, Show and Hide do nothing from here on, and no close event is
  // raised for what was open.
  ++loadGeneration_;
  landing_.reset();
  expanded_.reset();
  strip_.reset();
}

void AdmobBannerView::OpenLandingPage() {
  // One page at a time: taps while it is open raise no further click.
  if (destroyed_ || landing_) return;
  const std::weak_ptr<AdmobBannerView> weak = self_;
  landing_ = std::make_unique<TestLandingPageView>("Admob", [weak] {
    auto self = weak.lock();
    if (!self || !self->landing_) return;
    self->landing_.reset();
    // An expanded banner stays open under the page; the strip's page was the full-screen content.
    if (self->expanded_) return;
    AdSdkCore::Post(0, [weak] {
      if (auto s = weak.lock(); s && !s->destroyed_) s->OnAdFullScreenContentClosed.Raise();
    });
  });
  // Noted at the tap, because the expanded view may be gone by the time the events are raised.
  // Over an expanded banner the full-screen content is already open, so only the click is
  // reported.
  const bool fromStrip = !expanded_;
  AdSdkCore::Post(0, [weak, fromStrip] {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    self->OnAdClicked.Raise();
    if (fromStrip && !self->destroyed_) self->OnAdFullScreenContentOpened.Raise();
  });
}

void AdmobBannerView::Collapse() {
  // Keeps a second close from raising the closed event twice.
  if (!expanded_) return;
  expanded_.reset();
  AdSdkCore::Post(0, [weak = self_] {
    if (auto self = weak.lock(); self && !self->destroyed_) self->OnAdFullScreenContentClosed.Raise();
  });
}

}  // namespace ink
