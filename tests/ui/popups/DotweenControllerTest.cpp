/*
 * Pins down how the animator's tweens share one list of listeners. A tween that runs listeners at
 * its end uses the list as it stands then, not as it stood when the tween began. The ways to start
 * a tween differ in what they do to that list: Scale replaces it, Move adds to it and RotateLocal
 * leaves it alone. Frames are stepped by hand and the listeners write to the journal, so both
 * order and timing can be checked.
 */
#include <gtest/gtest.h>

#include "platform/tween/TweenSystem.h"
#include "support/EngineHarness.h"
#include "support/Journal.h"
#include "ui/popups/DotweenController.h"

namespace ink::test {
namespace {

// One animator on a panel: two scales, two positions and two rotations to go to, 0.3 s each.
class DotweenControllerTest : public EngineHarness {
 protected:
  DotweenControllerTest() {
    engine().AddSystem(&tweens);
    panel = Create("Panel");
    animator = Create("Popup")->AddComponent<DotweenController>();
    animator->owner = panel;
    animator->targetScale = {{1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f}};
    animator->targetTrans = {{0.0f, 100.0f, 0.0f}, {0.0f, -100.0f, 0.0f}};
    animator->targetRotate = {{0.0f, 0.0f, 90.0f}, {0.0f, 0.0f, 180.0f}};
    animator->duration = 0.3f;
  }
  // The tween system is a member of the fixture, so the engine must let go of it before it is
  // destroyed.
  ~DotweenControllerTest() override { engine().RemoveSystem(&tweens); }

  std::function<void()> Note(const char* what) {
    return [this, what] { journal().push_back(what); };
  }

  // The 0.3 s duration at 60 frames a second: 0.3 * 60 = 18.
  static constexpr int kTweenFrames = 18;
  TweenSystem tweens;
  SceneObject* panel = nullptr;
  DotweenController* animator = nullptr;
};

TEST_F(DotweenControllerTest, ScaleWithAnActionReplacesTheListenersAndWithNoneClearsThem) {
  animator->Scale(0, TweenEase::OutBack, Note("opened"));
  StepFrames(6);
  animator->Scale(1, TweenEase::InBack, Note("closed"));
  // This reaches frame 6 + 12 = 18, where the first tween ends; the second, started at frame 6,
  // would end at frame 24. The journal holds "closed" because the list was already replaced.
  StepFrames(kTweenFrames - 6);  // the first tween completes, running the listeners there are now
  EXPECT_EQ(journal(), (Journal{"closed"}));

  journal().clear();
  animator->Scale(0, TweenEase::OutBack, Note("opened"));
  // An empty action still replaces the list, so "opened" is lost before either tween can end.
  animator->Scale(1, TweenEase::InBack, {});
  StepFrames(kTweenFrames + 1);
  EXPECT_TRUE(journal().empty());
  EXPECT_EQ(animator->events.ListenerCount(), 0u);
}

TEST_F(DotweenControllerTest, MoveKeepsEarlierListenersSoEitherCompletionRunsBoth) {
  animator->Move(0, TweenEase::OutQuad, Note("first"));
  StepFrames(6);
  animator->Move(1, TweenEase::OutQuad, Note("second"));
  StepFrames(kTweenFrames - 6);
  // Frame 18 ends the first move and runs both listeners. Frame 24 ends the second and runs both
  // again, hence four entries.
  EXPECT_EQ(journal(), (Journal{"first", "second"}));
  StepFrames(6);
  EXPECT_EQ(journal(), (Journal{"first", "second", "first", "second"}));
  EXPECT_EQ(panel->transform().LocalPosition(), (Vec2{0.0f, -100.0f}));
}

TEST_F(DotweenControllerTest, RotateLocalWithoutAnActionLeavesTheListenersAndRunsNothing) {
  animator->Scale(0, TweenEase::OutBack, Note("opened"));
  // Both tweens end on the same frame, yet "opened" appears once, so the rotation's end does not
  // run the list.
  animator->RotateLocal(1, TweenEase::Linear);
  StepFrames(kTweenFrames);
  EXPECT_EQ(journal(), (Journal{"opened"}));
  EXPECT_EQ(panel->transform().LocalRotation(), 180.0f);
  animator->ResetEvents();
  EXPECT_EQ(animator->events.ListenerCount(), 0u);
}

TEST_F(DotweenControllerTest, DelayHoldsEachTweenBack) {
  animator->delay = 0.2f;
  animator->Scale(1, TweenEase::Linear, Note("closed"));
  // The 0.2 s delay is 12 frames, during which the scale has not moved; the tween then needs its
  // own 18.
  StepFrames(12);
  EXPECT_EQ(panel->transform().LocalScale(), (Vec2{1.0f, 1.0f}));
  StepFrames(kTweenFrames);
  EXPECT_EQ(journal(), (Journal{"closed"}));
  EXPECT_EQ(panel->transform().LocalScale(), (Vec2{0.0f, 0.0f}));
}

TEST_F(DotweenControllerTest, ParameterlessScaleGoesThroughEveryEntryInOrder) {
  // Starting from a scale that is not among the targets makes the first step's arrival at 1
  // visible.
  panel->transform().SetLocalScale({0.5f, 0.5f});
  animator->targetScale.push_back({2.0f, 2.0f, 1.0f});
  animator->events.AddListener(Note("listener"));
  animator->Scale();
  StepFrames(kTweenFrames);
  EXPECT_EQ(panel->transform().LocalScale(), (Vec2{1.0f, 1.0f}));
  StepFrames(kTweenFrames);
  EXPECT_EQ(panel->transform().LocalScale(), (Vec2{0.0f, 0.0f}));
  StepFrames(kTweenFrames);
  EXPECT_EQ(panel->transform().LocalScale(), (Vec2{2.0f, 2.0f}));
  EXPECT_TRUE(journal().empty()) << "sequences leave the listeners alone";
}

TEST_F(DotweenControllerTest, AMissingTargetIsLoggedAndAnimatesNothing) {
  // Index 5 is beyond the two scales set up, so no tween record is taken and the action does not
  // run.
  animator->Scale(5, TweenEase::OutBack, Note("never"));
  StepFrames(kTweenFrames + 1);
  EXPECT_TRUE(journal().empty());
  EXPECT_TRUE(log().ContainsSubstring("has no target 5"));
  EXPECT_EQ(tweens.RecordsInUse(), 0u);
}

}  // namespace
}  // namespace ink::test
