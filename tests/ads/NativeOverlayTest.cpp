#include <gtest/gtest.h>

#include <memory>

#include "ads/AdsController.h"
#include "ads/NativeAdPanel.h"
#include "platform/adsdk/AdSdk.h"
#include "ads/AdsFixture.h"
#include "platform/adsdk/AdmobAdSize.h"
#include "platform/ui/UiImage.h"
#include "ui/popups/PopupFixture.h"

namespace ink::test {
namespace {

// The popup manager in a level scene with the ad SDKs up, a loaded native overlay and its panel on the popup
// canvas, as the app makes it.
class NativeOverlay : public PopupFixture {
 protected:
  NativeOverlay() {
    AdProfile profile = *AdProfile::Named("fill");
    profile.minLatencyMs = profile.maxLatencyMs = 300;
    EXPECT_TRUE(AdSdk::Init(profile, {}, 7));
    ads = settings->adsController.Get();
    ads->ApplySettings(AdsFixture::Config());
    ads->adNativePanel = NativeAdPanel::Build(popups->Owner());
    StepFrames(1);
  }
  ~NativeOverlay() override { AdSdk::Shutdown(); }

  std::shared_ptr<AdmobNativeOverlayAd> Loaded() {
    ads->LoadNativeAdOverlay();
    StepSeconds(0.4);
    EXPECT_NE(ads->_nativeOverlayAd, nullptr);
    return ads->_nativeOverlayAd;
  }
  void Close(TestPopup* popup) {
    popup->ActionClose({});
    StepFrames(kOpenFrames + 1);
  }

  AdsController* ads = nullptr;
};

// Two popups in a row show the card once, centred with its top 140 dp above the bottom and clear of the banner.
TEST_F(NativeOverlay, TwoPopupsShowTheCardOnceAboveTheBanner) {
  std::shared_ptr<AdmobNativeOverlayAd> ad = Loaded();
  ASSERT_NE(ad, nullptr);
  popups->ShowPopup<TestPopup>();
  popups->ShowPopup<TestPopup>();
  StepFrames(2);
  EXPECT_EQ(log().Count("Showing Native Overlay ad."), 1u);
  EXPECT_EQ(log().Count("Rendering Native Overlay ad."), 1u);
  EXPECT_TRUE(ad->IsVisible());
  EXPECT_TRUE(ads->isShowNativeOverlay);
  EXPECT_EQ(log().Count("Native ad overlay recorded an impression."), 1u);

  const UiRect card = ad->RenderedRect();
  const float bannerTop = 960.0f - static_cast<float>(AdmobAdSize::PortraitAnchoredAdaptiveBanner(-1).height);
  EXPECT_EQ(card, (UiRect{120.0f, 820.0f, 300.0f, 56.0f}));
  EXPECT_LE(card.Bottom(), bannerTop);
  EXPECT_EQ(ad->Options().adChoicesPlacement, AdmobAdChoicesPlacement::TopRightCorner);
  const AdmobNativeTemplateStyle& style = ad->RenderedStyle();
  EXPECT_EQ(style.templateId, "small");
  EXPECT_EQ(style.callToActionText.textColor, (Color{1.0f, 0.92156863f, 0.015686275f, 1.0f}));
  EXPECT_EQ(style.callToActionText.style, AdmobNativeTemplateFontStyle::Bold);
}

// Closing a popup in a level scene hides the card and brings a fresh one 0.5 s later, loaded but hidden until the
// next popup; in "HomeScene" the card stays.
TEST_F(NativeOverlay, ClosingAPopupHidesTheCardOnlyOutsideTheHomeScene) {
  for (const char* scene : {"Level", "HomeScene"}) {
    SCOPED_TRACE(scene);
    if (engine().Scenes().ActiveSceneName() != scene) {
      engine().Scenes().LoadScene(scene);
      StepFrames(1);
    }
    std::shared_ptr<AdmobNativeOverlayAd> ad = Loaded();
    ASSERT_NE(ad, nullptr);
    TestPopup* popup = popups->ShowPopup<TestPopup>();
    StepFrames(kOpenFrames);
    ASSERT_TRUE(ad->IsVisible());
    Close(popup);
    const bool level = std::string(scene) == "Level";
    EXPECT_EQ(ad->IsVisible(), !level);
    EXPECT_EQ(ad->IsDestroyed(), level);
    EXPECT_EQ(ads->isShowNativeOverlay, !level);
    if (level) {
      StepSeconds(0.45);
      EXPECT_EQ(ads->_nativeOverlayAd, nullptr) << "the reload waits 0.5 s";
      StepSeconds(0.4);
      ASSERT_NE(ads->_nativeOverlayAd, nullptr);
      EXPECT_FALSE(ads->_nativeOverlayAd->IsRendered());
      popups->ShowPopup<TestPopup>();
      EXPECT_TRUE(ads->_nativeOverlayAd->IsVisible());
    }
  }
}

TEST_F(NativeOverlay, AShowWithNoAdLogsAndLoadsHalfASecondLater) {
  ads->ShowNativeAdOverlay();
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Can't show because native Overlay ad null so reload"));
  EXPECT_FALSE(ads->isShowNativeOverlay);
  StepSeconds(0.45);
  EXPECT_EQ(log().Count("Loading native overlay ad."), 0u);
  StepSeconds(0.1);
  EXPECT_EQ(log().Count("Loading native overlay ad."), 1u);
  StepSeconds(0.4);
  ASSERT_NE(ads->_nativeOverlayAd, nullptr);
  EXPECT_FALSE(ads->_nativeOverlayAd->IsRendered()) << "the load does not show it by itself";
}

}  // namespace
}  // namespace ink::test
