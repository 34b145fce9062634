/*
 * Drives a native ad card drawn over the game: Load creates the ad, RenderTemplate builds its
 * card, and Show makes it visible. The order matters, since Show without a card only warns. The
 * first successful Show posts the impression and paid events, and a tap on the card opens a
 * landing page whose opening and closing are reported as full-screen content. Callbacks hold the
 * ad weakly through self_, and after Destroy no further event is raised.
 */
#include "platform/adsdk/AdmobNativeOverlayAd.h"

#include <utility>

#include "platform/adsdk/AdScreenMetrics.h"
#include "platform/adsdk/AdSdkCore.h"
#include "platform/adsdk/TestLandingPageView.h"
#include "platform/adsdk/TestNativeCardView.h"
#include "platform/engine/Log.h"

namespace ink {

void AdmobNativeOverlayAd::Load(const std::string& adUnitId, const AdmobAdRequest& request,
                                const AdmobNativeAdOptions& options, LoadCallback callback) {
  (void)request;  // the test network fills whatever the request asks for
  AdSdkCore* core = AdSdkCore::Require("an Admob native overlay load");
  if (!core) return;
  core->AnswerAdmobLoad(
      adUnitId, [options, callback = std::move(callback)](std::optional<AdmobAdError> error, AdmobResponseInfo info) {
        if (!callback) return;
        if (error) {
          callback(nullptr, error);
          return;
        }
        auto ad = std::make_shared<AdmobNativeOverlayAd>(Key{}, std::move(info), options);
        // Set before the ad is handed out, because the card, the landing page and the posted
        // events all take their weak pointer from self_.
        ad->self_ = ad;
        callback(std::move(ad), std::nullopt);
      });
}

AdmobNativeOverlayAd::AdmobNativeOverlayAd(Key, AdmobResponseInfo info, AdmobNativeAdOptions options)
    : responseInfo_(std::move(info)), options_(options) {}

AdmobNativeOverlayAd::~AdmobNativeOverlayAd() = default;

bool AdmobNativeOverlayAd::IsVisible() const { return card_ && card_->IsVisible(); }

void AdmobNativeOverlayAd::RenderTemplate(const AdmobNativeTemplateStyle& style, AdmobAdSize size, int x, int y) {
  if (destroyed_) return;
  style_ = style;
  // The rectangle is kept in dp, while the card is given its own copy converted to pixels.
  rendered_ = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(size.width),
               static_cast<float>(size.height)};
  const UiRect pixels{AdScreenMetrics::DpToPixels(rendered_.x), AdScreenMetrics::DpToPixels(rendered_.y),
                      AdScreenMetrics::DpToPixels(rendered_.width), AdScreenMetrics::DpToPixels(rendered_.height)};
  card_ = std::make_unique<TestNativeCardView>("Admob", style_, pixels, options_.adChoicesPlacement, [weak = self_] {
    if (auto self = weak.lock()) self->OpenLandingPage();
  });
  // A new card takes over the current state: rendering again while shown keeps the ad visible, and
  // a first render stays hidden until Show.
  card_->SetVisible(shown_);
}

void AdmobNativeOverlayAd::Show() {
  if (destroyed_) return;
  if (!card_) {
    Log::Warning("Admob SDK: a native overlay ad was shown before its template was rendered");
    return;
  }
  shown_ = true;
  card_->SetVisible(true);
  // Counted once per ad, so hiding and showing again, or rendering a new template, raises no
  // second impression or payment.
  if (impressionRecorded_) return;
  impressionRecorded_ = true;
  AdSdkCore* core = AdSdkCore::Current();
  const AdmobAdValue paid{core ? core->Outcomes().PaidMicros() : 0, "USD", AdmobAdValue::PrecisionType::Estimated};
  AdSdkCore::Post(0, [weak = self_, paid] {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    self->OnAdImpressionRecorded.Raise();
    // Checked again because the impression handler may have destroyed the ad.
    if (!self->destroyed_) self->OnAdPaid.Raise(paid);
  });
}

void AdmobNativeOverlayAd::Hide() {
  // Cleared even without a card, so that a later render does not bring the ad back.
  shown_ = false;
  if (card_) card_->SetVisible(false);
}

void AdmobNativeOverlayAd::Destroy() {
  destroyed_ = true;
  shown_ = false;
  landing_.reset();
  card_.reset();
}

void AdmobNativeOverlayAd::OpenLandingPage() {
  // One landing page at a time; further taps while it is open raise no click.
  if (destroyed_ || landing_) return;
  const std::weak_ptr<AdmobNativeOverlayAd> weak = self_;
  landing_ = std::make_unique<TestLandingPageView>("Admob", [weak] {
    auto self = weak.lock();
    if (!self || !self->landing_) return;
    // Letting go of the page here allows the next tap to open a new one.
    self->landing_.reset();
    AdSdkCore::Post(0, [weak] {
      if (auto s = weak.lock(); s && !s->destroyed_) s->OnAdFullScreenContentClosed.Raise();
    });
  });
  AdSdkCore::Post(0, [weak] {
    auto self = weak.lock();
    if (!self || self->destroyed_) return;
    self->OnAdClicked.Raise();
    if (!self->destroyed_) self->OnAdFullScreenContentOpened.Raise();
  });
}

}  // namespace ink
