/*
 * Draws ads with a 540 by 960 offscreen renderer and judges them by single pixels, each compared
 * with the backdrop colour. A test loads or shows an ad, steps engine time, calls Shot and then
 * samples points through Painted or ExpectDrawnIn. Frames between shots are not drawn, so a pixel
 * check sees the last Shot: take a new one after every change of state before sampling.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>

#include "AdSdkFixture.h"
#include "platform/adsdk/AdmobAppOpenAd.h"
#include "platform/adsdk/AdmobBannerView.h"
#include "platform/adsdk/AdmobConsentForm.h"
#include "platform/adsdk/AdmobConsentInformation.h"
#include "platform/adsdk/AdmobInterstitialAd.h"
#include "platform/adsdk/AdmobNativeOverlayAd.h"
#include "platform/adsdk/AdmobRewardedAd.h"
#include "platform/adsdk/ApplovinSdk.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiText.h"

namespace ink::test {
namespace {

// Serves as both the clear colour and the reference Painted compares with, so the two cannot drift
// apart.
const Color kBackdrop{0.84f, 0.92f, 0.98f, 1.0f};

// Draws the ads into memory. Set INK_AD_SHOTS to a directory to keep each frame as a PNG to look at.
class TestAdDrawing : public AdSdkFixture {
 protected:
  // The render system joins the engine with no renderer set; Shot lends it one for a single frame.
  TestAdDrawing() : renderer_(Renderer::CreateOffscreen(540, 960, INK_FONT_DIR)) {
    renderer_->SetClearColor(kBackdrop);
    engine().AddSystem(&render_);
  }
  // The engine holds the address of render_, a member that dies before the base fixture does, so
  // it must be taken out here. The ads are shut down first, and one more frame runs while the
  // system is still registered.
  ~TestAdDrawing() override {
    AdSdk::Shutdown();
    StepFrames(1);
    engine().RemoveSystem(&render_);
    render_.SetRenderer(nullptr);
  }

  // Only the frames looked at are drawn: the software renderer is slow under the sanitizers.
  void Shot(const std::string& name) {
    // The frame that draws also advances engine time, so a shot adds one frame to any wait around
    // it.
    render_.SetRenderer(renderer_.get());
    StepFrames(1);
    render_.SetRenderer(nullptr);
    if (const char* dir = std::getenv("INK_AD_SHOTS")) renderer_->SavePng(std::string(dir) + "/" + name + ".png");
  }
  FontCache& Fonts() { return renderer_->Fonts(); }
  bool Painted(float x, float y) const {
    // A point with no pixel to read counts as not painted.
    std::optional<SDL_Color> p = renderer_->ReadPixel(static_cast<int>(x), static_cast<int>(y));
    const SDL_Color b = Renderer::ToSdl(kBackdrop);
    // The channel bytes are promoted to int before subtracting, so a darker pixel gives a negative
    // difference and does not wrap. One channel off by more than 3 is enough; an ad coloured
    // closer than that to the backdrop would read as absent.
    return p && (std::abs(p->r - b.r) > 3 || std::abs(p->g - b.g) > 3 || std::abs(p->b - b.b) > 3);
  }
  // Inside the rectangle the ad is drawn; just outside it, the game's backdrop shows.
  void ExpectDrawnIn(UiRect r) {
    EXPECT_TRUE(Painted(r.x + r.width * 0.5f, r.y + r.height * 0.5f)) << r.x << "," << r.y;
    // The probes 16 pixels outside are made only where they land on the canvas: a bottom edge
    // below 944 keeps the lower one under row 960.
    if (r.y > 16) {
      EXPECT_FALSE(Painted(r.x + r.width * 0.5f, r.y - 16));
    }
    if (r.Bottom() < 944) {
      EXPECT_FALSE(Painted(r.x + r.width * 0.5f, r.Bottom() + 16));
    }
  }

 private:
  std::unique_ptr<Renderer> renderer_;
  RenderSystem render_;
};

TEST_F(TestAdDrawing, BannersSitAtTheBottomAndTheCollapsibleOneOpensOverMostOfTheScreen) {
  Install(Steady());
  auto banner = AdmobBannerView::Create(
      kAdmobUnit, AdmobAdSize::PortraitAnchoredAdaptiveBanner(AdmobAdSize::kFullWidth), AdmobAdPosition::Bottom);
  banner->LoadAd({});
  StepSeconds(0.55);
  Shot("admob-banner");
  ExpectDrawnIn(banner->ScreenRect());

  // The same banner object is loaded again; only the extras of the request differ from the first
  // load.
  AdmobAdRequest collapsible;
  collapsible.extras = {{"collapsible", "bottom"}, {"collapsible_request_id", "12345-12345-12345-12345-12345"}};
  banner->LoadAd(collapsible);
  StepSeconds(0.55);
  Shot("admob-collapsible-expanded");
  // This point is far above the anchored banner, so it is painted only while the ad is expanded.
  // The same point must be backdrop again after the collapse.
  EXPECT_TRUE(Painted(270, 300));
  ASSERT_TRUE(Click("TestAdCollapseButton"));
  Shot("admob-collapsible-collapsed");
  EXPECT_FALSE(Painted(270, 300));
  ExpectDrawnIn(banner->ScreenRect());

  // The first banner has to go, or its pixels at the bottom of the screen could pass for those of
  // the next one.
  banner->Destroy();
  ApplovinSdk::SetSdkKey(kSdkKey);
  ApplovinSdk::InitializeSdk();
  StepSeconds(0.55);
  ApplovinSdk::CreateBanner(kApplovinUnit, ApplovinAdViewPosition::BottomCenter);
  ApplovinSdk::SetBannerExtraParameter(kApplovinUnit, "adaptive_banner", "false");
  ApplovinSdk::SetBannerBackgroundColor(kApplovinUnit, Color::Black());
  ApplovinSdk::ShowBanner(kApplovinUnit);
  StepSeconds(0.55);
  Shot("applovin-banner");
  // Row 935 is painted and row 905 is not, which puts the top edge between them; a banner 50 high
  // starts at 960 - 50 = 910. Column 20 lies left of a centred banner 320 wide, which starts at
  // (540 - 320) / 2 = 110, so only the background can paint it.
  EXPECT_TRUE(Painted(270, 935));
  EXPECT_TRUE(Painted(20, 935)) << "the background fills the width";
  EXPECT_FALSE(Painted(270, 905));
}

TEST_F(TestAdDrawing, TheMrecSitsAtTheTopCentreAndTheNativeCardWhereItWasRendered) {
  Install(Steady());
  ApplovinSdk::SetSdkKey(kSdkKey);
  ApplovinSdk::InitializeSdk();
  StepSeconds(0.55);
  ApplovinSdk::CreateMRec(kApplovinUnit, ApplovinAdViewPosition::TopCenter);
  ApplovinSdk::ShowMRec(kApplovinUnit);
  StepSeconds(0.55);

  std::shared_ptr<AdmobNativeOverlayAd> native;
  // The callback's second argument is ignored, so a failed load shows up as the null pointer
  // asserted below.
  AdmobNativeOverlayAd::Load(kAdmobUnit, {}, {}, [&](auto ad, auto) { native = ad; });
  StepSeconds(0.55);
  ASSERT_NE(native, nullptr);
  AdmobNativeTemplateStyle style;  // the game's style: white, black texts, a yellow-on-blue call to action
  style.primaryText.fontSize = 10;
  style.secondaryText.fontSize = 8;
  style.tertiaryText.fontSize = 8;
  style.callToActionText = {{0, 0, 1, 1}, {1, 0.92156863f, 0.015686275f, 1}, 8, AdmobNativeTemplateFontStyle::Bold};
  // As the controller places it: centred, 140 dp above the bottom.
  native->RenderTemplate(style, {360, 56}, (540 - 360) / 2, 960 - 140);
  native->Show();
  Shot("mrec-and-native");
  // A 300 by 250 ad centred on the canvas starts at (540 - 300) / 2 = 120. It touches the top
  // edge, so only the probe below it, at row 266, is made.
  ExpectDrawnIn({120, 0, 300, 250});
  ExpectDrawnIn(native->RenderedRect());
  // The card spans columns 90 to 450 and rows 820 to 876, so this point is level with it but 30
  // pixels to its left.
  EXPECT_FALSE(Painted(60, 845)) << "left of the card";
}

TEST_F(TestAdDrawing, FullScreenAdsCoverThePlayAreaAndTheirCloseButtonAppearsWhenAllowed) {
  Install(Steady());
  auto inter = LoadNow<AdmobInterstitialAd>(kAdmobUnit);
  ASSERT_NE(inter, nullptr);
  inter->Show();
  Shot("admob-interstitial");
  // Two opposite corners, each 3 pixels in from the last row and column, stand for full cover.
  EXPECT_TRUE(Painted(3, 3));
  EXPECT_TRUE(Painted(536, 956));
  EXPECT_TRUE(Showing("TestAdCloseButton"));
  ASSERT_TRUE(Click("TestAdCallToAction"));
  Shot("landing-page");
  // The landing page has to be left before the ad beneath it can be closed.
  ASSERT_TRUE(Click("TestAdBackToGame"));
  ASSERT_TRUE(Click("TestAdCloseButton"));
  Shot("admob-interstitial-closed");
  EXPECT_FALSE(Painted(3, 3));

  auto rewarded = LoadNow<AdmobRewardedAd>(kAdmobUnit);
  ASSERT_NE(rewarded, nullptr);
  rewarded->Show(nullptr);
  // The close button must be missing after 2 seconds and there after 2.0 + 3.1 = 5.1, so the
  // countdown has to end between the two.
  StepSeconds(2.0);
  Shot("admob-rewarded-countdown");
  EXPECT_FALSE(Showing("TestAdCloseButton"));
  StepSeconds(3.1);
  Shot("admob-rewarded-done");
  ASSERT_TRUE(Click("TestAdCloseButton"));

  auto open = LoadNow<AdmobAppOpenAd>(kAdmobUnit);
  ASSERT_NE(open, nullptr);
  open->Show();
  Shot("admob-app-open");
  ASSERT_TRUE(Click("TestAdContinueButton"));
  Shot("admob-app-open-closed");
  EXPECT_FALSE(Painted(3, 3));
}

// The pill's ends are round: its line keeps a margin from them, as wide as the line the countdown ends on.
TEST_F(TestAdDrawing, TheRewardedCountdownsLinesStayInsideTheirPill) {
  Install(Steady());
  auto rewarded = LoadNow<AdmobRewardedAd>(kAdmobUnit);
  ASSERT_NE(rewarded, nullptr);
  rewarded->Show(nullptr);
  // The first wait stops in mid-countdown, the second goes on to 5.1 seconds in total, when the
  // final line is up. Both texts are held to the same margin.
  for (double wait : {2.0, 3.1}) {
    StepSeconds(wait);
    Shot("admob-rewarded-pill");
    SceneObject* pill = engine().FindByName("Countdown");
    ASSERT_NE(pill, nullptr);
    const UiText* text = pill->GetComponentInChildren<UiText>();
    ASSERT_NE(text, nullptr);
    // A wrapped text would pass the width check too easily, since only its first line is measured.
    ASSERT_EQ(text->Lines().size(), 1u);
    SCOPED_TRACE(text->Lines()[0]);
    const UiRect r = pill->GetComponent<RectLayout>()->CanvasBounds();
    // Measured at the size the layout settled on, in bold, so the width is comparable with the
    // pill's bounds.
    const int width = Fonts().Measure(text->Lines()[0], text->LaidPixelSize(), FontWeight::Bold).x;
    // For a centred line, 24 pixels in total leave 12 at each end.
    EXPECT_LE(static_cast<float>(width), r.width - 24.0f);
  }
  ASSERT_TRUE(Click("TestAdCloseButton"));
}

TEST_F(TestAdDrawing, TheConsentFormStandsOverTheGame) {
  AdProfile asking = Steady();
  asking.consentStatus = AdmobConsentStatus::Required;
  Install(asking);
  // The consent information is updated and given time to arrive before the form is asked for,
  // because the form is shown only if consent is required.
  AdmobConsentInformation::Update({}, nullptr);
  StepSeconds(0.55);
  AdmobConsentForm::LoadAndShowConsentFormIfRequired(nullptr);
  StepSeconds(0.55);
  Shot("consent-form");
  // The centre of the 540 by 960 canvas.
  EXPECT_TRUE(Painted(270, 480));
  ASSERT_TRUE(Click("TestConsentAgree"));
}

}  // namespace
}  // namespace ink::test
