/*
 * Plays tweens on scene objects in a stepped engine and reads the transforms back, to pin down
 * when a value moves, what it lands on and whether the completion runs. The ease curves are first
 * checked as plain functions, then through the system. The system tests share one pattern: create
 * objects, start a tween or a sequence, advance by frames or seconds, compare. Values on the way
 * are compared with a tolerance or a bound, end values exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/TweenEase.h"
#include "platform/tween/TweenSystem.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

class TweenSystemTest : public EngineHarness {
 protected:
  // The engine holds a pointer to the member, so the destructor has to unregister it: its body
  // runs before `tweens` is destroyed, while the engine in the base class is still alive.
  TweenSystemTest() { engine().AddSystem(&tweens); }
  ~TweenSystemTest() override { engine().RemoveSystem(&tweens); }

  TweenSystem tweens{4};  // small, so that the tests also run past the pool's first size
};

// Kept by hand: an ease missing from this list is skipped by both the exact-ends check and the
// landing test.
constexpr TweenEase kAllEases[] = {
    TweenEase::Linear,    TweenEase::InQuad,     TweenEase::OutQuad,      TweenEase::InOutQuad,
    TweenEase::InCubic,   TweenEase::OutCubic,   TweenEase::InOutCubic,   TweenEase::InSine,
    TweenEase::OutSine,   TweenEase::InOutSine,  TweenEase::InExpo,       TweenEase::OutExpo,
    TweenEase::InOutExpo, TweenEase::InBack,     TweenEase::OutBack,      TweenEase::InOutBack,
    TweenEase::InElastic, TweenEase::OutElastic, TweenEase::InOutElastic, TweenEase::InBounce,
    TweenEase::OutBounce, TweenEase::InOutBounce,
};

TEST(TweenEaseTest, CurvesHaveTheirShapeBetweenExactEnds) {
  for (TweenEase ease : kAllEases) {
    EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f) << static_cast<int>(ease);
    EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f) << static_cast<int>(ease);
  }
  struct Case {
    TweenEase ease;
    float t;
    float expected;
  };
  // An Out curve mirrors its In curve, Out(t) = 1 - In(1 - t), so the pairs at 0.5 add up to 1:
  // OutBack 1.0876975 with InBack -0.0876975, OutBounce 0.765625 with InBounce 0.234375.
  // InOutCubic at a quarter is 4 * 0.25^3 = 0.0625.
  const Case cases[] = {
      {TweenEase::Linear, 0.3f, 0.3f},        {TweenEase::InQuad, 0.5f, 0.25f},
      {TweenEase::OutQuad, 0.5f, 0.75f},      {TweenEase::InOutCubic, 0.25f, 0.0625f},
      {TweenEase::InOutSine, 0.5f, 0.5f},     {TweenEase::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
      {TweenEase::InBack, 0.5f, -0.0876975f}, {TweenEase::OutBack, 0.5f, 1.0876975f},
      {TweenEase::OutBounce, 0.5f, 0.765625f}, {TweenEase::InBounce, 0.5f, 0.234375f},
  };
  for (const Case& c : cases) EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
  // Back overshoots, Elastic wobbles past the end, Bounce never does.
  EXPECT_LT(EvaluateEase(TweenEase::InBack, 0.2f), 0.0f);
  EXPECT_GT(EvaluateEase(TweenEase::OutElastic, 0.1f), 1.0f);
  // Repeated addition of 0.05 rounds, so the last sample may miss t = 1; the exact check above
  // covers that end.
  for (float t = 0.0f; t <= 1.0f; t += 0.05f) EXPECT_LE(EvaluateEase(TweenEase::OutBounce, t), 1.0f);
}

TEST_F(TweenSystemTest, EveryEaseLandsExactlyOnItsEndValueAtItsDuration) {
  // 0.5 s at 60 frames a second: moving from the frame after it starts, it lands on the 30th.
  for (TweenEase ease : kAllEases) {
    // A fresh panel for each ease: one reused from the last round would already be at {2, 3}, and
    // the check on frame 29 would fail.
    SceneObject* panel = Create("panel");
    int done = 0;
    tweens.Play(TweenStep::Scale(*panel, {2.0f, 3.0f}, 0.5f).Ease(ease), [&done] { ++done; });
    StepFrames(29);
    EXPECT_NE(panel->transform().LocalScale(), (Vec2{2.0f, 3.0f})) << static_cast<int>(ease);
    EXPECT_EQ(done, 0);
    StepFrames(1);
    EXPECT_EQ(panel->transform().LocalScale(), (Vec2{2.0f, 3.0f})) << static_cast<int>(ease);
    EXPECT_EQ(done, 1);
    StepFrames(5);
    EXPECT_EQ(done, 1) << "a completion runs once";
  }
  // Completed tweens must give their records back, or a long session would keep growing the pool.
  EXPECT_EQ(tweens.RecordsInUse(), 0u);
}

TEST_F(TweenSystemTest, DelayWaitsAndTheTweenStartsFromWhereTheValueIsThen) {
  SceneObject* box = Create("box");
  tweens.Play(TweenStep::Move(*box, {10.0f, 0.0f}, 0.5f).Delay(0.25f).Ease(TweenEase::Linear));
  StepSeconds(0.2);
  EXPECT_EQ(box->transform().LocalPosition(), (Vec2{0.0f, 0.0f}));
  box->transform().SetLocalPosition({4.0f, 0.0f});  // moved by something else while the tween waits
  StepSeconds(0.05 + 0.25);                          // delay over, then half of the tween
  // Halfway from 4 to 10 is 7; a start value captured at Play would give 5. A frame moves the box
  // 6 / 30 = 0.2, so the tolerance is less than one frame.
  EXPECT_NEAR(box->transform().LocalPosition().x, 7.0f, 0.15f);
  StepSeconds(0.25);
  EXPECT_EQ(box->transform().LocalPosition(), (Vec2{10.0f, 0.0f}));
}

TEST_F(TweenSystemTest, SequencePlaysItsStepsInOrderAndCompletesOnceAfterTheLast) {
  SceneObject* a = Create("a");
  SceneObject* b = Create("b");
  std::vector<std::string> order;
  // On the clock: the scale runs from 0 to 0.25 s, the delay holds the move until 0.5 s and it
  // ends at 0.75 s, and the rotation ends at 1 s. A step's delay counts from the end of the step
  // before it.
  const TweenStep steps[] = {
      TweenStep::Scale(*a, {2.0f, 2.0f}, 0.25f),
      TweenStep::Move(*b, {3.0f, 0.0f}, 0.25f).Delay(0.25f),
      TweenStep::RotateLocal(*a, 90.0f, 0.25f),
  };
  const TweenHandle sequence = tweens.PlaySequence(steps, [&] { order.push_back("done"); });
  StepSeconds(0.25);
  EXPECT_EQ(a->transform().LocalScale(), (Vec2{2.0f, 2.0f}));
  EXPECT_EQ(b->transform().LocalPosition(), (Vec2{0.0f, 0.0f})) << "the second step has not begun";
  StepSeconds(0.25 + 0.25);
  EXPECT_EQ(b->transform().LocalPosition(), (Vec2{3.0f, 0.0f}));
  EXPECT_NEAR(a->transform().LocalRotation(), 0.0f, 0.01f) << "the last step has only just begun";
  EXPECT_TRUE(order.empty());
  EXPECT_TRUE(tweens.IsPlaying(sequence));
  StepSeconds(0.25);
  EXPECT_EQ(a->transform().LocalRotation(), 90.0f);
  EXPECT_EQ(order, (std::vector<std::string>{"done"}));
  EXPECT_FALSE(tweens.IsPlaying(sequence));
}

TEST_F(TweenSystemTest, KilledTweensStopWhereTheyAreWithoutTheirCallback) {
  SceneObject* a = Create("a");
  SceneObject* b = Create("b");
  int callbacks = 0;
  const TweenHandle single = tweens.Play(TweenStep::Move(*a, {10.0f, 0.0f}, 1.0f), [&] { ++callbacks; });
  const TweenStep steps[] = {TweenStep::Scale(*b, {2.0f, 2.0f}, 0.5f), TweenStep::Scale(*a, {3.0f, 3.0f}, 0.5f)};
  const TweenHandle sequence = tweens.PlaySequence(steps, [&] { ++callbacks; });
  const TweenHandle other = tweens.Play(TweenStep::Move(*b, {0.0f, 5.0f}, 1.0f), [&] { ++callbacks; });
  StepSeconds(0.25);
  tweens.Kill(single);
  const Vec2 stopped = a->transform().LocalPosition();
  // The sequence waits to scale `a` in its second step: killing a's tweens stops it too, not b's own move.
  EXPECT_EQ(tweens.KillTweensOf(*a), 1);
  StepSeconds(1.0);
  EXPECT_EQ(a->transform().LocalPosition(), stopped);
  // Without this, a tween that had never moved would pass the comparison above.
  EXPECT_GT(stopped.x, 0.0f);
  // The kill came halfway through b's 0.5 s scale, so the running step stops too, although its own
  // target is not `a`.
  EXPECT_NE(b->transform().LocalScale(), (Vec2{2.0f, 2.0f}));
  EXPECT_FALSE(tweens.IsPlaying(single));
  EXPECT_FALSE(tweens.IsPlaying(sequence));
  EXPECT_EQ(b->transform().LocalPosition(), (Vec2{0.0f, 5.0f}));
  EXPECT_EQ(callbacks, 1) << "only the tween nobody killed completed";
  EXPECT_FALSE(tweens.IsPlaying(other));
}

TEST_F(TweenSystemTest, TweensOfADestroyedTargetStopSilently) {
  SceneObject* doomed = Create("doomed");
  SceneObject* keeper = Create("keeper");
  int callbacks = 0;
  const TweenStep steps[] = {TweenStep::Scale(*keeper, {2.0f, 2.0f}, 0.2f),
                             TweenStep::Scale(*doomed, {2.0f, 2.0f}, 0.2f)};
  tweens.PlaySequence(steps, [&] { ++callbacks; });
  tweens.Play(TweenStep::Move(*doomed, {1.0f, 1.0f}, 0.5f), [&] { ++callbacks; });
  StepSeconds(0.1);
  // Unlike KillTweensOf, this leaves the sequence's running step alone: the keeper finishes
  // scaling at 0.2 s, and the sequence ends without its callback on reaching the step whose target
  // is gone.
  engine().Destroy(doomed);
  StepSeconds(1.0);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(keeper->transform().LocalScale(), (Vec2{2.0f, 2.0f}));
  EXPECT_EQ(tweens.RecordsInUse(), 0u);
}

TEST_F(TweenSystemTest, ACallbackCanStartTheNextTweenWhichMovesFromTheNextFrame) {
  // More tweens at once than the pool first holds, each handing over to the next from its callback.
  std::vector<SceneObject*> boxes;
  int chained = 0;
  for (int i = 0; i < 6; ++i) {
    SceneObject* box = Create("box" + std::to_string(i));
    boxes.push_back(box);
    // Play is called here from inside a completion, so the system must cope with new tweens while
    // it is finishing old ones. The inner lambda's reference binds to the test's own counter, so
    // it outlives this callback.
    tweens.Play(TweenStep::Move(*box, {1.0f, 0.0f}, 0.1f), [this, box, &chained] {
      tweens.Play(TweenStep::Move(*box, {1.0f, 1.0f}, 0.1f), [&chained] { ++chained; });
      // The end value is written before the callback runs, so a follow-up tween starts from it.
      EXPECT_EQ(box->transform().LocalPosition(), (Vec2{1.0f, 0.0f}));
    });
  }
  StepSeconds(0.1);
  // y is still 0 here: the follow-up tween does not advance in the frame that started it.
  for (SceneObject* box : boxes) EXPECT_EQ(box->transform().LocalPosition(), (Vec2{1.0f, 0.0f}));
  StepFrames(1);
  for (SceneObject* box : boxes) EXPECT_GT(box->transform().LocalPosition().y, 0.0f);
  StepSeconds(0.1);
  EXPECT_EQ(chained, 6);
  EXPECT_GE(tweens.Capacity(), 6u);
}

TEST_F(TweenSystemTest, RotationsTakeTheShortestWayUnlessAskedNotTo) {
  SceneObject* shortWay = Create("short");
  SceneObject* longWay = Create("long");
  shortWay->transform().SetLocalRotation(350.0f);
  longWay->transform().SetLocalRotation(350.0f);
  tweens.Play(TweenStep::RotateLocal(*shortWay, 10.0f, 0.5f).Ease(TweenEase::Linear));
  tweens.Play(TweenStep::RotateLocal(*longWay, 10.0f, 0.5f).Ease(TweenEase::Linear).ShortestWay(false));
  StepSeconds(0.25);
  // The short way is +20 degrees, so halfway reads 360: the angle is not wrapped on the way. The
  // long way is -340, and 350 - 170 = 180.
  EXPECT_NEAR(shortWay->transform().LocalRotation(), 360.0f, 0.5f);
  EXPECT_NEAR(longWay->transform().LocalRotation(), 180.0f, 0.5f);
  StepSeconds(0.25);
  // The landing writes the angle that was asked for, 10, not the 370 that the short way adds up
  // to.
  EXPECT_EQ(shortWay->transform().LocalRotation(), 10.0f);
  EXPECT_EQ(longWay->transform().LocalRotation(), 10.0f);
}

}  // namespace
}  // namespace ink::test
