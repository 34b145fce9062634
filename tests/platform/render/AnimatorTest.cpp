/*
 * Drives an Animator through its states and checks what its clips do to the objects below it. Most
 * tests build the same small tree: a dog, its body with a circle, and a hidden star under the
 * body. Clips address their targets by a path relative to the animator's object and write
 * position, scale, alpha or the active flag. SetTrigger names the state to go to, the next update
 * switches to it, and whatever the new state does not animate returns to its original value. The
 * final test uses the same mechanism on a custom Tintable to fade an overlay.
 */
#include <gtest/gtest.h>

#include "platform/render/Animator.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/Tintable.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

// A dog with a body: idle bobs the body up and down, hit squashes it and fades it, win shows a hidden star.
class AnimatorTest : public EngineHarness {
 protected:
  // Builds the tree either as live objects or as a template, so the clone test can use the same
  // states. The parent transforms are passed along, which makes the names match the paths in the
  // clips.
  SceneObject* MakeDog(bool asTemplate = false) {
    auto make = [&](const std::string& name, Transform* parent) {
      return asTemplate ? engine().CreateTemplate(name, parent) : Create(name, parent);
    };
    SceneObject* dog = make("Dog", nullptr);
    SceneObject* body = make("Body", &dog->transform());
    body->transform().SetLocalPosition({0.0f, 0.2f});
    body->AddComponent<ShapeRenderer>()->SetCircle(0.5f);
    SceneObject* star = make("Star", &body->transform());
    // Hidden at first, so that the Win state has something visible to change.
    star->SetActive(false);
    auto* animator = dog->AddComponent<Animator>();
    // Added first, which makes it the state the animator starts in.
    animator->AddState("Idle", AnimationClip::Loop(1.0f).Position(
                                   "Body", {{0.0f, {0, 0.2f}}, {0.5f, {0, 1.2f}}, {1.0f, {0, 0.2f}}}));
    animator->AddState("Hit", AnimationClip::Once(0.5f)
                                  .Scale("Body", {{0.0f, {1, 1}}, {0.5f, {1.5f, 0.5f}}})
                                  .Alpha("Body", {{0.0f, 1.0f}, {0.5f, 0.0f}}));
    // The path goes through the body, since the star is its child and not the dog's.
    animator->AddState("Win", AnimationClip::Once(0.2f).Active("Body/Star", {{0.0f, true}}));
    return dog;
  }

  static Transform& Body(SceneObject* dog) { return *dog->transform().Find("Body"); }
};

TEST_F(AnimatorTest, StartsInTheFirstStateAndPlaysItsTracksOverTime) {
  SceneObject* dog = MakeDog();
  auto* animator = dog->GetComponent<Animator>();
  StepFrames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  StepSeconds(0.25);
  // After a quarter second the body is halfway between 0.2 and 1.2, at 0.7. At 0.75 s it passes
  // the same height on the way down, and 1.25 s is 0.25 s into the second loop. The tolerance
  // absorbs the extra frame stepped at the start.
  EXPECT_NEAR(Body(dog).LocalPosition().y, 0.7f, 0.02f);
  StepSeconds(0.5);  // past the top, on the way down, and it loops
  EXPECT_NEAR(Body(dog).LocalPosition().y, 0.7f, 0.02f);
  StepSeconds(0.5);
  EXPECT_NEAR(Body(dog).LocalPosition().y, 0.7f, 0.02f);
}

TEST_F(AnimatorTest, TriggerSwitchesStateAtTheNextUpdateAndPutsBackWhatItNoLongerAnimates) {
  SceneObject* dog = MakeDog();
  auto* animator = dog->GetComponent<Animator>();
  StepSeconds(0.25);
  animator->SetTrigger("Hit");
  // The trigger is only noted here; the switch waits for the next update.
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  StepFrames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Hit");
  // Hit animates scale and alpha but not position, so the body must be back at the place MakeDog
  // gave it.
  EXPECT_EQ(Body(dog).LocalPosition(), (Vec2{0.0f, 0.2f}));  // the bob is undone
  // Longer than the clip's 0.5 s. A clip played once then holds its last keys, so the squash and
  // the zero alpha stay.
  StepSeconds(0.6);
  EXPECT_TRUE(animator->IsStateFinished());
  EXPECT_NEAR(Body(dog).LocalScale().x, 1.5f, 1e-4f);
  EXPECT_NEAR(Body(dog).LocalScale().y, 0.5f, 1e-4f);
  EXPECT_NEAR(Body(dog).Owner().GetComponent<ShapeRenderer>()->color.a, 0.0f, 1e-4f);

  animator->SetTrigger("Win");
  StepFrames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Win");
  // Win animates only the star, so the scale and alpha left over from Hit are put back below while
  // the star appears.
  EXPECT_TRUE(Body(dog).Find("Star")->Owner().ActiveSelf());
  EXPECT_EQ(Body(dog).LocalScale(), (Vec2{1.0f, 1.0f}));
  EXPECT_EQ(Body(dog).Owner().GetComponent<ShapeRenderer>()->color.a, 1.0f);
}

TEST_F(AnimatorTest, UnknownTriggerWarnsAndResetTriggerCancels) {
  SceneObject* dog = MakeDog();
  auto* animator = dog->GetComponent<Animator>();
  StepFrames(1);
  animator->SetTrigger("Dance");
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "Animator: 'Dog' has no state for the trigger 'Dance'"));
  animator->SetTrigger("Hit");
  // Cancelled before an update has run, so the pending switch never happens and the dog stays in
  // Idle.
  animator->ResetTrigger("Hit");
  StepFrames(3);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, ClonesCarryTheStatesAndAnimateTheirOwnTree) {
  SceneObject* original = MakeDog(true);
  SceneObject* clone = engine().Instantiate(*original);
  ASSERT_NE(clone, nullptr);
  auto* animator = clone->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  StepFrames(1);
  animator->SetTrigger("Hit");
  StepSeconds(0.6);
  EXPECT_EQ(animator->CurrentStateName(), "Hit");
  EXPECT_NEAR(Body(clone).LocalScale().x, 1.5f, 1e-4f);
  // The clone's animator must find the body in its own tree; had it kept pointing at the
  // template's, the squash would show up here.
  EXPECT_EQ(Body(original).LocalScale(), (Vec2{1.0f, 1.0f}));
}

// Something drawn outside the world layer (an overlay image, say) that lets animators tint it.
class OverlayImage : public Behaviour, public Tintable {
 public:
  Color color{0, 0, 0, 0};
  // Hands out a pointer to the live colour, so an animator can change it in place without knowing
  // the class.
  Color* TintColor() override { return &color; }
};

TEST_F(AnimatorTest, FadeOverlayEndsOpaqueAndStartsClear) {
  SceneObject* overlay = Create("Transition");
  auto* image = overlay->AddComponent<OverlayImage>();
  auto* animator = overlay->AddComponent<Animator>();
  animator->AddState("Clear", AnimationClip::Once(0.0f).Alpha("", {{0.0f, 0.0f}}));
  // The easing runs the same way in from both ends, so halfway through the clip the alpha is still
  // about 0.5.
  animator->AddState("End", AnimationClip::Once(0.5f).Alpha("", {{0.0f, 0.0f}, {0.5f, 1.0f, Ease::InOut}}));
  animator->AddState("Start", AnimationClip::Once(0.5f).Alpha("", {{0.0f, 1.0f}, {0.5f, 0.0f, Ease::InOut}}));
  StepFrames(1);
  animator->SetTrigger("End");
  StepSeconds(0.25);
  EXPECT_NEAR(image->color.a, 0.5f, 0.1f);
  // Together with the earlier 0.25 s this passes the end of the clip, so the alpha must be exactly
  // at its last key.
  StepSeconds(0.3);
  EXPECT_EQ(image->color.a, 1.0f);
  animator->SetTrigger("Start");
  StepSeconds(0.6);
  EXPECT_EQ(image->color.a, 0.0f);
  EXPECT_EQ(animator->CurrentStateName(), "Start");
}

}  // namespace
}  // namespace ink::test
