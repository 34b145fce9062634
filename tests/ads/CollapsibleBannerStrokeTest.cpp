#include <gtest/gtest.h>

#include "ads/AdsController.h"
#include "ads/AdsFixture.h"
#include "gameplay/LevelFixture.h"
#include "gameplay/LinesGame.h"
#include "platform/adsdk/AdSdk.h"
#include "settings/GameManager.h"

namespace ink::test {
namespace {

// A collapsible banner that opens expanded while the player is drawing takes the stroke back: the finger was on a
// screen the player could no longer see.
class CollapsibleBannerStroke : public LevelFixture {
 protected:
  ~CollapsibleBannerStroke() override { AdSdk::Shutdown(); }
};

TEST_F(CollapsibleBannerStroke, ExpandingMidStrokeTakesTheStrokeBack) {
  Load(Flat(100, 2));
  AdProfile profile = *AdProfile::Named("fill");
  profile.minLatencyMs = profile.maxLatencyMs = 300;
  ASSERT_TRUE(AdSdk::Init(profile, {}, 7));
  AdsController* ads = GameManager::GetInstance()->adsController.Get();
  ASSERT_NE(ads, nullptr);
  ads->ApplySettings(AdsFixture::Config());

  Draw(Row(10, 3.0f), /*release=*/false);
  Ref<LinesGame> stroke = Drawer().currentLine;
  ASSERT_TRUE(stroke);
  ads->LoadBannerCollap();
  StepSeconds(0.4);
  EXPECT_TRUE(log().Contains("Banner view full screen content opened."));
  EXPECT_TRUE(log().Contains("Start reset draw line"));
  EXPECT_FALSE(stroke) << "the stroke in progress is gone";
  EXPECT_TRUE(Drawer().listLine.empty());
  EXPECT_EQ(Drawer()._countDrawLine, 2) << "the player has every stroke back";
}

}  // namespace
}  // namespace ink::test
