/*
 * Tests the ads that sit over the game without taking the whole screen: the banner strip, its
 * collapsible form and the native overlay. A test installs a profile, creates or loads the ad,
 * steps the engine past the 500 ms answer time and compares the event trail with the exact list
 * expected. Visibility and events are checked separately, because hiding and showing an ad changes
 * the first without raising new impressions. Taps go either through the screen position or through
 * a named button.
 */
#include <gtest/gtest.h>

#include "AdSdkFixture.h"
#include "platform/adsdk/AdScreenMetrics.h"
#include "platform/adsdk/AdmobBannerView.h"
#include "platform/adsdk/AdmobNativeOverlayAd.h"

namespace ink::test {
namespace {

using Strings = std::vector<std::string>;

// The banner's counterpart to the fixture's Watch, which takes full-screen ads. It has to be
// called before the step whose events are wanted, as earlier ones are not replayed.
void Watch(AdmobBannerView& view, EventTrail& trail) {
  view.OnAdLoaded += trail.Note("loaded");
  view.OnAdFailedToLoad += [&trail](AdmobAdError e) { trail.Add("failed " + std::to_string(e.code)); };
  view.OnAdImpressionRecorded += trail.Note("impression");
  view.OnAdPaid += [&trail](AdmobAdValue) { trail.Add("paid"); };
  view.OnAdClicked += trail.Note("clicked");
  view.OnAdFullScreenContentOpened += trail.Note("opened");
  view.OnAdFullScreenContentClosed += trail.Note("closed");
}

// The request id decides whether the banner opens expanded: a new id expands it, and one already
// used gives the plain strip.
AdmobAdRequest Collapsible(const std::string& requestId) {
  AdmobAdRequest request;
  request.extras["collapsible"] = "bottom";
  request.extras["collapsible_request_id"] = requestId;
  return request;
}

class AdmobBanner : public AdSdkFixture {
 protected:
  std::shared_ptr<AdmobBannerView> MakeView() {
    return AdmobBannerView::Create(kAdmobUnit, AdmobAdSize::PortraitAnchoredAdaptiveBanner(AdmobAdSize::kFullWidth),
                                   AdmobAdPosition::Bottom);
  }
};

TEST_F(AdmobBanner, AdaptiveFullWidthBannerIsTheStandardStripScaledToTheScreen) {
  // The test screen is 540 dp wide, so the 320 by 50 strip grows to 540 by 50 * 540 / 320 = 84.4,
  // kept as 84.
  const AdmobAdSize size = AdmobAdSize::PortraitAnchoredAdaptiveBanner(AdmobAdSize::kFullWidth);
  EXPECT_EQ(size.width, 540);
  EXPECT_EQ(size.height, 84);
  Install(Steady());
  const UiRect r = MakeView()->ScreenRect();
  // The bottom edge of the strip has to meet the bottom of the screen exactly, with no gap from
  // rounding the height.
  EXPECT_EQ(r.y + r.height, AdScreenMetrics::SizeInDp().y);
  EXPECT_EQ(r.x, 0);
}

TEST_F(AdmobBanner, ALoadedViewShowsWithoutAShowAndHideKeepsItLoaded) {
  Install(Steady());
  auto view = MakeView();
  EventTrail trail;
  Watch(*view, trail);
  view->LoadAd({});
  EXPECT_FALSE(view->IsVisible());
  StepSeconds(0.55);
  EXPECT_EQ(trail.names, (Strings{"loaded", "impression", "paid"}));
  EXPECT_TRUE(view->IsVisible());
  view->Hide();
  EXPECT_FALSE(view->IsVisible());
  // Showing the same ad again must not count as a second view, so the trail stays at three names.
  view->Show();
  StepFrames(1);
  EXPECT_TRUE(view->IsVisible());
  EXPECT_TRUE(view->IsLoaded());
  EXPECT_EQ(trail.names.size(), 3u) << "one impression per ad";
  view->Destroy();
  EXPECT_FALSE(view->IsVisible());
}

TEST_F(AdmobBanner, ATapOnTheStripIsAClickThatOpensAndClosesTheAdvertisersPage) {
  Install(Steady());
  auto view = MakeView();
  EventTrail trail;
  view->LoadAd({});
  StepSeconds(0.55);
  // Watched only after the load, so the trail starts empty and holds nothing but what the tap
  // causes.
  Watch(*view, trail);
  const UiRect r = view->ScreenRect();
  const Vec2 middle = r.Center();
  PressAt(middle);
  // The press and the release fall in separate frames, as a real tap does, so the event system
  // handles each in turn.
  StepFrames(1);
  Release(middle);
  StepFrames(2);
  EXPECT_EQ(trail.names, (Strings{"clicked", "opened"}));
  // The advertiser's page stays open until the player goes back, so "closed" can't come before
  // this click.
  ASSERT_TRUE(Click("TestAdBackToGame"));
  StepFrames(1);
  EXPECT_EQ(trail.names, (Strings{"clicked", "opened", "closed"}));
}

TEST_F(AdmobBanner, ACollapsibleBannerOpensExpandedOncePerRequestIdAndCollapsesToItsStrip) {
  Install(Steady());
  auto view = MakeView();
  EventTrail trail;
  Watch(*view, trail);
  view->LoadAd(Collapsible("11111-22222-33333-44444-55555"));
  StepSeconds(0.55);
  EXPECT_EQ(trail.names, (Strings{"loaded", "impression", "paid", "opened"}));
  EXPECT_TRUE(view->IsExpanded());
  ASSERT_TRUE(Click("TestAdCollapseButton"));
  StepFrames(1);
  EXPECT_EQ(trail.names.back(), "closed");
  EXPECT_FALSE(view->IsExpanded());
  EXPECT_TRUE(view->IsVisible());

  // The view is the same and so is the id, so this load brings an ad and its impression but no
  // "opened".
  trail.names.clear();
  view->LoadAd(Collapsible("11111-22222-33333-44444-55555"));
  StepSeconds(0.55);
  EXPECT_EQ(trail.names, (Strings{"loaded", "impression", "paid"}));
  EXPECT_FALSE(view->IsExpanded());
}

TEST_F(AdmobBanner, AFailedLoadIsReportedAndALaterRequestReplacesOneOnItsWay) {
  AdProfile nofill = Steady();
  nofill.fillRate = 0;
  Install(nofill);
  auto view = MakeView();
  EventTrail trail;
  Watch(*view, trail);
  view->LoadAd({});
  // Both answers would be due at the same time, so a single "failed" in the trail shows that the
  // first request was dropped.
  view->LoadAd({});  // only the second answers
  StepSeconds(0.55);
  EXPECT_EQ(trail.names, (Strings{"failed " + std::to_string(AdmobAdError::kNoFill)}));
  EXPECT_FALSE(view->IsVisible());
}

class AdmobNativeOverlay : public AdSdkFixture {};

TEST_F(AdmobNativeOverlay, RendersWhereAskedShowsWithOneImpressionAndHides) {
  Install(Steady());
  std::shared_ptr<AdmobNativeOverlayAd> ad;
  AdmobNativeAdOptions options;
  options.adChoicesPlacement = AdmobAdChoicesPlacement::TopRightCorner;
  AdmobNativeOverlayAd::Load(kAdmobUnit, {}, options, [&](auto loaded, auto) { ad = loaded; });
  StepSeconds(0.55);
  ASSERT_NE(ad, nullptr);
  EventTrail trail;
  ad->OnAdImpressionRecorded += trail.Note("impression");
  ad->OnAdPaid += [&trail](AdmobAdValue) { trail.Add("paid"); };
  ad->Show();  // nothing to show before the template is rendered
  EXPECT_FALSE(ad->IsVisible());

  AdmobNativeTemplateStyle style;
  style.callToActionText.backgroundColor = {0, 0, 1, 1};
  // The arguments are style, size and then position, while the rectangle puts position first: size
  // {400, 60} at 70, 500 gives {70, 500, 400, 60}. Rendering places the ad without showing it.
  ad->RenderTemplate(style, {400, 60}, 70, 500);
  EXPECT_FALSE(ad->IsVisible());
  EXPECT_EQ(ad->RenderedRect(), (UiRect{70, 500, 400, 60}));
  ad->Show();
  // Shown, hidden and shown again before a frame has passed, which must still add up to one
  // impression and one payment.
  ad->Hide();
  ad->Show();
  StepFrames(1);
  EXPECT_TRUE(ad->IsVisible());
  EXPECT_EQ(trail.names, (Strings{"impression", "paid"}));
  ad->Hide();
  EXPECT_FALSE(ad->IsVisible());
}

}  // namespace
}  // namespace ink::test
