/*
 * Loads small levels and follows the controller from its first display, through the countdown that
 * begins when the last stroke ends, to a win or a loss. Draw sets the countdown going and
 * StepSeconds moves it on, so the texts and flags are read at exact moments around the eighth
 * second. A loss is caused either by setting isLoss directly or by letting the dog fall into
 * water.
 */
#include <gtest/gtest.h>

#include "gameplay/DogController.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiText.h"
#include "gameplay/LevelFixture.h"

namespace ink::test {
namespace {

using LevelController = LevelFixture;

TEST_F(LevelController, SetUpShowsTimeLevelCounterAndPlacesTheStarMarks) {
  LevelFile level = Flat(100, 3, 50, 20);
  level.hint = {{{-1, 0}, {1, 0}}, {{-1, 1}, {1, 1}}, {{-1, 2}, {1, 2}}};
  Load(level);
  auto& c = Controller();
  EXPECT_EQ(c.countTimeText->text, "8s");
  EXPECT_EQ(c.textLevelUI->text, "Level 999");
  EXPECT_EQ(c.textCountLine->text, "LINES: 3");
  EXPECT_TRUE(c.imgCountLine->ActiveSelf());
  EXPECT_FLOAT_EQ(c.pilotMax2Star->transform().LocalPosition().x, -45.0f);
  EXPECT_FLOAT_EQ(c.pilotMax3Star->transform().LocalPosition().x, 0.0f);
}

TEST_F(LevelController, OneStrokeLevelShowsNoLineCounter) {
  Load(Flat(3, 1, 1, 1));
  EXPECT_FALSE(Controller().imgCountLine->ActiveSelf());
  EXPECT_FLOAT_EQ(Controller().pilotMax2Star->transform().LocalPosition().x, -25.0f);
}

TEST_F(LevelController, CountdownChecksAtOnceAndWinsAfterEightWaits) {
  Load(Flat(100, 1));
  Draw(Row(10, 3.0f));  // the last stroke ends here and the countdown starts
  const double start = Now();
  auto& c = Controller();
  // Stops one 60 Hz frame short of eight seconds, so the text still reads "1s"; the single frame
  // stepped next must bring both "0s" and the win.
  StepSeconds(8.0 - 1.0 / 60.0);
  EXPECT_FALSE(c.isWin);
  EXPECT_EQ(c.countTimeText->text, "1s");
  StepFrames(1);
  EXPECT_TRUE(c.isWin);
  EXPECT_EQ(c.countTimeText->text, "0s");
  // One and a half frames of tolerance absorbs rounding in the stepped time.
  EXPECT_NEAR(Now() - start, 8.0, 1.5 / 60.0);
  EXPECT_TRUE(c.tickWin->ActiveSelf());
  EXPECT_EQ(c.dogs[0]->stateDog, StateDog::Win);
  EXPECT_EQ(LevelManager::GetInstance()->levelAssetData.GetLevelDataFromModel(999), nullptr);
  EXPECT_EQ(KeyValueStore::GetInt("Level", -1), 999) << "the user record follows the won level";
}

TEST_F(LevelController, HarmAtTheLastCheckIsALossAndTheLevelReplaysLater) {
  Load(Flat(100, 1));
  Draw(Row(10, 3.0f));
  auto& c = Controller();
  StepSeconds(7.5);
  c.isLoss = true;  // as a bee would, in the last second
  // 7.5 + 0.5 reaches the eighth second, where the countdown would have won had isLoss not been
  // set.
  StepSeconds(0.5);
  EXPECT_FALSE(c.isWin);
  EXPECT_TRUE(c.tickLoss->ActiveSelf());
  EXPECT_TRUE(log().Contains("is network: False"));
  const std::string scene = engine().Scenes().ActiveSceneName();
  // The Ref turns empty once its controller is destroyed, whereas the plain reference c must not
  // be used after the reload; the new controller is fetched through GetInstance.
  Ref<GameDrawController> before = &c;
  StepSeconds(3.6);
  EXPECT_FALSE(before) << "the replay loaded the level afresh";
  EXPECT_EQ(engine().Scenes().ActiveSceneName(), scene);
  ASSERT_NE(GameDrawController::GetInstance(), nullptr);
  EXPECT_EQ(GameDrawController::GetInstance()->starCollect, 3);
}

TEST_F(LevelController, DogInWaterDiesAndTheLevelIsLost) {
  LevelFile level = Flat(100, 1);
  // With the ground left in place the dog would have something to stand on; without it only the
  // water lies below.
  level.blocks.clear();
  level.water.push_back({{0.0f, -5.0f}, {6.0f, 1.5f}});
  Load(level);
  DogController* dog = Controller().dogs[0].Get();
  // Taken before the fall so that the object can still be examined once it is inactive.
  Ref<SceneObject> dogObject = &dog->Owner();
  Draw(Row(10, 3.5f));  // drawing ends: the dog falls into the pool
  StepSeconds(2.0);
  EXPECT_FALSE(dogObject->ActiveSelf());
  EXPECT_TRUE(Controller().isLoss);
  EXPECT_EQ(dog->stateDog, StateDog::Idle) << "death changes no state";
}

}  // namespace
}  // namespace ink::test
