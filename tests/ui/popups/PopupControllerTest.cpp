/*
 * Covers the life of a popup under the popup manager: cloned from a template, grown in, shrunk,
 * destroyed and dropped from the showing check. TestPopup stands for the game's popups, and its
 * closing tween runs the destroy step, which tells the manager, and then the follow-up. The second
 * half drives the update check, which decides once, half a second after the managers' first frame,
 * from the versions held in the settings.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "platform/ui/Canvas.h"
#include "platform/ui/UiImage.h"
#include "support/Journal.h"
#include "ui/popups/PopupUpdateNewVersion.h"
#include "ui/popups/PopupWinGame.h"
#include "ui/popups/PopupFixture.h"

namespace ink::test {
namespace {

class PopupControllerTest : public PopupFixture {
 protected:
  bool BlocksInputBelow() const { return popups->canvasPopupController->blocksInputBelow; }
};

TEST_F(PopupControllerTest, ShowPopupClonesUnderThePopupLayerRecordsItAndGrowsItIn) {
  // Gives the managers their first frame before a popup is asked for.
  StepFrames(1);
  TestPopup* popup = popups->ShowPopup<TestPopup>();
  ASSERT_NE(popup, nullptr);
  SceneObject& object = popup->Owner();
  EXPECT_FALSE(object.IsTemplate());
  EXPECT_NE(&object, testTemplate);
  EXPECT_EQ(object.transform().Parent(), &popups->transPopup->transform());
  ASSERT_FALSE(popups->listPopupShowings.empty());
  EXPECT_EQ(popups->listPopupShowings.back().Get(), &object);
  EXPECT_TRUE(BackgroundShown());
  EXPECT_TRUE(BlocksInputBelow());
  EXPECT_TRUE(popups->CheckPopupShowing<TestPopup>());
  EXPECT_FALSE(popups->CheckPopupShowing<PopupWinGame>());

  // The clone's animator grows the clone's own panel; the template stays as it was.
  SceneObject& templatePanel = *testTemplate->GetComponent<DotweenController>()->owner.Get();
  EXPECT_NE(&popup->Panel(), &templatePanel);
  // Activation has only started the opening tween, so the clone is still at the template's scale
  // of zero until frames are stepped.
  EXPECT_EQ(popup->Panel().transform().LocalScale(), (Vec2{0.0f, 0.0f}));
  StepFrames(kOpenFrames);
  EXPECT_EQ(popup->Panel().transform().LocalScale(), (Vec2{1.0f, 1.0f}));
  EXPECT_EQ(templatePanel.transform().LocalScale(), (Vec2{0.0f, 0.0f}));
}

TEST_F(PopupControllerTest, ClosingRunsTheDestroyStepBeforeTheFollowUpAndTheCheckEndsWithTheDestroyFrame) {
  StepFrames(1);
  TestPopup* popup = popups->ShowPopup<TestPopup>();
  ASSERT_NE(popup, nullptr);
  StepFrames(kOpenFrames);
  // Starts as true, so the false expected below can only have been written by the follow-up.
  bool backgroundAtFollowUp = true;
  popup->ActionClose([&] {
    journal().push_back("follow-up");
    backgroundAtFollowUp = BackgroundShown();
  });
  // The reference goes empty when the object is destroyed, while the raw popup pointer would
  // dangle; after the close, only the reference may be tested.
  Ref<SceneObject> object = &popup->Owner();
  // One frame short of the closing tween's end: the popup still counts as showing and neither step
  // has run.
  StepFrames(kOpenFrames - 1);
  EXPECT_TRUE(popups->CheckPopupShowing<TestPopup>()) << "still shrinking";
  EXPECT_TRUE(journal().empty());
  StepFrames(1);
  EXPECT_EQ(journal(), (Journal{"destroy", "follow-up"}));
  // The destroy step calls ClosePopup before the follow-up runs, so a follow-up that opens another
  // popup would not have its background switched off by this close.
  EXPECT_FALSE(backgroundAtFollowUp);
  EXPECT_FALSE(object);
  EXPECT_FALSE(popups->CheckPopupShowing<TestPopup>());
  // The input block is checked one frame after the destroy, not in the same frame.
  StepFrames(1);
  EXPECT_FALSE(BlocksInputBelow()) << "presses reach the level again";
}

TEST_F(PopupControllerTest, ClosingOneOfTwoPopupsHidesTheBackgroundWhileTheOtherStaysOpen) {
  StepFrames(1);
  TestPopup* first = popups->ShowPopup<TestPopup>();
  TestPopup* second = popups->ShowPopup<TestPopup>();
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(first, second);
  StepFrames(kOpenFrames);
  first->ActionClose({});
  // The extra frame lets the input block settle after the first popup is destroyed, so the check
  // below sees what the second popup alone causes.
  StepFrames(kOpenFrames + 1);
  EXPECT_FALSE(BackgroundShown()) << "the background is one switch, not a count";
  EXPECT_TRUE(popups->CheckPopupShowing<TestPopup>());
  EXPECT_EQ(second->Panel().transform().LocalScale(), (Vec2{1.0f, 1.0f}));
  EXPECT_TRUE(BlocksInputBelow()) << "the open popup still covers what is below";
}

TEST_F(PopupControllerTest, CheckPopupShowingSkipsEmptyAndDestroyedEntries) {
  EXPECT_FALSE(popups->CheckPopupShowing<TestPopup>());
  TestPopup* popup = popups->ShowPopup<TestPopup>();
  ASSERT_NE(popup, nullptr);
  // Puts an empty reference ahead of the real entry, so the check has to step over it to reach the
  // one behind.
  popups->listPopupShowings.insert(popups->listPopupShowings.begin(), Ref<SceneObject>{});
  engine().DestroyImmediate(&popup->Owner());
  // Destroying a popup does not remove its entry, so the list holds two references that lead
  // nowhere.
  EXPECT_EQ(popups->listPopupShowings.size(), 2u);
  EXPECT_FALSE(popups->CheckPopupShowing<TestPopup>());
}

// A popup class the game has no template for.
class UntemplatedPopup : public Behaviour {};

TEST_F(PopupControllerTest, APopupWithoutATemplateLeavesTheScreenAsItWas) {
  EXPECT_EQ(popups->ShowPopup<UntemplatedPopup>(), nullptr);
  EXPECT_FALSE(BackgroundShown());
  EXPECT_TRUE(popups->listPopupShowings.empty());
  EXPECT_TRUE(log().ContainsSubstring("no popup template"));
}

TEST_F(PopupControllerTest, AnOpenPopupStaysOverTheSceneLoadItStarts) {
  StepFrames(1);
  TestPopup* popup = popups->ShowPopup<TestPopup>();
  ASSERT_NE(popup, nullptr);
  // Held as a reference to show that the load really destroyed the old scene's object while the
  // popup lived on.
  Ref<SceneObject> levelObject = engine().FindByName("level-object");
  engine().Scenes().LoadScene("HomeScene");
  // The opening tween runs across the load and must still end at full scale.
  StepFrames(kOpenFrames);
  EXPECT_FALSE(levelObject);
  EXPECT_EQ(engine().Scenes().ActiveSceneName(), "HomeScene");
  EXPECT_TRUE(popups->CheckPopupShowing<TestPopup>());
  EXPECT_EQ(popup->Panel().transform().LocalScale(), (Vec2{1.0f, 1.0f}));
  // Templates are kept for the next scene too.
  EXPECT_NE(popups->ShowPopup<TestPopup>(), nullptr);
}

// The update check, 0.5 s after the manager's first frame, against what is known by then.
struct UpdateCase {
  bool remoteReceived;
  const char* installed;
  const char* published;
  bool offered;
};
// GoogleTest finds this by argument type and uses it to print the case in place of its raw bytes.
void PrintTo(const UpdateCase& c, std::ostream* os) {
  *os << (c.remoteReceived ? "received " : "not received ") << c.installed << " -> " << c.published;
}

class PopupUpdateCheckTest : public PopupFixture, public ::testing::WithParamInterface<UpdateCase> {};

TEST_P(PopupUpdateCheckTest, OffersTheUpdateOnlyWhenANewerVersionIsKnownAtHalfASecond) {
  // Without a template ShowPopup returns null, and the cases that expect an offer could not pass.
  AddBareTemplate<PopupUpdateNewVersion>("PopupUpdateNewVersion");
  StepFrames(1);  // the managers' first frame: the check starts, the installed version is read
  const UpdateCase& c = GetParam();
  // Set after the first frame because the installed version is read there and would replace a
  // value set earlier.
  settings->currentVersionApp = c.installed;
  settings->newVersionApp = c.published;
  settings->isGetDataConfigFromRemote = c.remoteReceived;
  // The two steps bracket the half second: 30 - 2 = 28 frames show nothing yet, and 3 more, 31 in
  // all, are past it.
  StepSeconds(0.5 - 2.0 / 60.0);
  EXPECT_FALSE(popups->CheckPopupShowing<PopupUpdateNewVersion>());
  StepSeconds(3.0 / 60.0);
  EXPECT_EQ(popups->CheckPopupShowing<PopupUpdateNewVersion>(), c.offered);
  EXPECT_EQ(BackgroundShown(), c.offered);
  // Once per run: what arrives later offers nothing.
  settings->isGetDataConfigFromRemote = true;
  settings->currentVersionApp = "1.0.0";
  settings->newVersionApp = "9.0.0";
  StepSeconds(2.0);
  // An offered popup is still open and a withheld one must stay away, so the expected value is the
  // same as before.
  EXPECT_EQ(popups->CheckPopupShowing<PopupUpdateNewVersion>(), c.offered);
}

// The cases cover a newer last part, a newer first part, no remote data, equal versions, an older
// version and an empty one. For 2.0.0 against 1.9.9 the first part decides, although the later
// parts are larger.
INSTANTIATE_TEST_SUITE_P(Versions, PopupUpdateCheckTest,
                         ::testing::Values(UpdateCase{true, "1.0.0", "1.0.1", true},
                                           UpdateCase{true, "1.4.2", "2.0.0", true},
                                           UpdateCase{false, "1.0.0", "1.0.1", false},
                                           UpdateCase{true, "1.0.1", "1.0.1", false},
                                           UpdateCase{true, "2.0.0", "1.9.9", false},
                                           UpdateCase{true, "1.0.0", "", false}));

}  // namespace
}  // namespace ink::test
