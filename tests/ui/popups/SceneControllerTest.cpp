/*
 * Follows a scene change through the transition: the overlay fades in, the load is requested after
 * the cover time, and the overlay fades out over the new scene. State names, the overlay's alpha
 * and the active scene are read frame by frame to check the order. The controller sits under a
 * root kept across loads, and a second controller must remove itself and leave the first in place.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/Animator.h"
#include "platform/ui/UiImage.h"
#include "support/EngineHarness.h"
#include "ui/popups/SceneController.h"
#include "ui/popups/SceneTransitionBuilder.h"

namespace ink::test {
namespace {

class SceneControllerTest : public EngineHarness {
 protected:
  SceneControllerTest() {
    engine().Scenes().Register("HomeScene", [] { Engine::Instance().CreateObject("home-object"); });
    engine().Scenes().Register("Level", [] { Engine::Instance().CreateObject("level-object"); });
    engine().Scenes().LoadImmediately("HomeScene");
    SceneObject* root = Create("Managers");
    controller = SceneTransitionBuilder::Build(root->transform());
    // Loading "Level" would otherwise destroy the root with the old scene, and the controller with
    // it, before the overlay could fade out.
    engine().DontDestroyOnLoad(root);
    overlay = controller->Owner().transform().Find("Overlay")->Owner().GetComponent<UiImage>();
  }

  const std::string& State() const { return controller->transitionAnim->CurrentStateName(); }
  const std::string& Scene() { return engine().Scenes().ActiveSceneName(); }

  SceneController* controller = nullptr;
  UiImage* overlay = nullptr;
};

TEST_F(SceneControllerTest, LoadSceneCoversTheScreenWaitsASecondThenLoadsAndUncovers) {
  StepFrames(1);
  EXPECT_EQ(SceneController::GetInstance(), controller);
  EXPECT_FALSE(overlay->Owner().ActiveSelf()) << "nothing covers the screen until a transition";
  const double asked = Now();
  controller->LoadScene("Level");
  // The animator needs a frame to enter "End"; the state and the overlay are checked after it.
  StepFrames(1);
  EXPECT_EQ(State(), "End");
  EXPECT_TRUE(overlay->Owner().ActiveSelf());
  StepSeconds(SceneTransitionBuilder::kFadeSeconds);
  EXPECT_EQ(overlay->color.a, 1.0f) << "covered well before the load";

  // Frame by frame up to the new scene: "End" holds until the load begins, and "Start" comes with it.
  while (Scene() == "HomeScene" && Now() - asked < 2.0) {
    EXPECT_EQ(State(), "End");
    StepFrames(1);
  }
  EXPECT_EQ(Scene(), "Level");
  EXPECT_GE(Now() - asked, SceneController::kCoverSeconds);
  // With a cover time of 1 s the upper limit is about 1.042 s: 2.5 frames of 1/60 s for the
  // request and the load that follows it.
  EXPECT_LE(Now() - asked, SceneController::kCoverSeconds + 2.5 / 60.0) << "the load is asked for after 1 s, "
                                                                           "not awaited, and done a frame later";
  EXPECT_EQ(State(), "Start");
  StepSeconds(SceneTransitionBuilder::kFadeSeconds + 0.05);
  EXPECT_EQ(overlay->color.a, 0.0f);
  EXPECT_FALSE(overlay->Owner().ActiveSelf()) << "uncovered, it takes no more presses";
  EXPECT_EQ(SceneController::GetInstance(), controller) << "it outlives the load";
}

TEST_F(SceneControllerTest, ALaterSceneControllerDestroysItself) {
  SceneObject* other = Create("Other");
  SceneController* duplicate = SceneTransitionBuilder::Build(other->transform());
  // No frame is stepped after Build, so the duplicate must be gone by the time Build returns.
  Ref<SceneObject> duplicateObject = &duplicate->Owner();
  EXPECT_FALSE(duplicateObject);
  EXPECT_EQ(SceneController::GetInstance(), controller);
}

}  // namespace
}  // namespace ink::test
