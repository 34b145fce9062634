/*
 * Switches between two registered scenes and checks when the switch happens and which objects
 * outlive it. The fixture registers each scene as a callback that creates one recording object,
 * then loads the first at once, so every test starts with a live scene. Loads are requested from
 * inside a frame by Loader or straight from the test, and take effect as frames are stepped.
 */
#include <gtest/gtest.h>

#include "support/EngineHarness.h"
#include "support/Journal.h"

namespace ink::test {
namespace {

// Asks for a load from inside a frame, the way game code does.
class Loader : public Behaviour {
 public:
  std::shared_ptr<AsyncOperation> operation;
  bool async = true;
  void OnUpdate() override {
    // On a persistent object this hook goes on running after the request, and without the guard it
    // would ask again in every frame.
    if (asked_) return;
    asked_ = true;
    if (async) operation = Engine::Instance().Scenes().LoadSceneAsync("Second");
    else Engine::Instance().Scenes().LoadScene(1);
  }

 private:
  bool asked_ = false;
};

class SceneLoad : public EngineHarness {
 protected:
  void SetUp() override {
    Journal& j = journal();
    // The order of registration gives the build index: First is 0 and Second is 1, which
    // LoadScene(1) relies on.
    engine().Scenes().Register("First", [this, &j] { Create("first-object")->AddComponent<RecordingBehaviour>(&j, "first"); });
    engine().Scenes().Register("Second", [this, &j] { Create("second-object")->AddComponent<RecordingBehaviour>(&j, "second"); });
    ASSERT_TRUE(engine().Scenes().LoadImmediately("First"));
  }
};

TEST_F(SceneLoad, AsyncLoadCompletesOnALaterFrameKeepingPersistentObjects) {
  Journal& j = journal();
  SceneObject* manager = Create("manager");
  manager->AddComponent<RecordingBehaviour>(&j, "manager");
  engine().DontDestroyOnLoad(manager);
  Ref<SceneObject> managerRef = manager;
  Ref<SceneObject> sceneObject = engine().FindByName("first-object");
  auto* loader = manager->AddComponent<Loader>();
  j.clear();
  StepFrames(1);  // the frame that asked: nothing replaced yet
  // A copy of the shared pointer, so the operation can be watched whatever becomes of the loader.
  auto op = loader->operation;
  ASSERT_NE(op, nullptr);
  EXPECT_FALSE(op->IsDone());
  EXPECT_TRUE(sceneObject);
  EXPECT_EQ(engine().Scenes().ActiveSceneName(), "First");

  StepFrames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(engine().Scenes().ActiveSceneName(), "Second");
  EXPECT_EQ(engine().Scenes().ActiveSceneBuildIndex(), 1);
  EXPECT_FALSE(sceneObject);
  EXPECT_TRUE(managerRef);
  EXPECT_NE(engine().FindByName("second-object"), nullptr);
  // The old scene still updates in the frame that ends with the switch, and its object is
  // destroyed before the new one is created. The new object has no start entry because no frame
  // has followed.
  EXPECT_EQ(j, (Journal{"first.start", "manager.start", "first.update", "manager.update", "first.update", "manager.update",
                        "first.disable", "first.destroy", "second.create", "second.enable"}));
}

TEST_F(SceneLoad, PlainLoadCompletesAtTheEndOfTheSameFrameByBuildIndex) {
  // Set before the first frame, which is when OnUpdate reads it.
  Create("loader")->AddComponent<Loader>()->async = false;
  EXPECT_EQ(engine().Scenes().ActiveSceneName(), "First");
  StepFrames(1);
  EXPECT_EQ(engine().Scenes().ActiveSceneName(), "Second");
  EXPECT_EQ(engine().FindByName("first-object"), nullptr);
}

TEST_F(SceneLoad, UnknownSceneIsRefusedWithALogLine) {
  EXPECT_FALSE(engine().Scenes().LoadScene("Nowhere"));
  EXPECT_EQ(engine().Scenes().LoadSceneAsync(7), nullptr);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "SceneManager: no scene named 'Nowhere'"));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "SceneManager: no scene at build index 7"));
  // A frame passes to show that the refused requests left nothing pending.
  StepFrames(1);
  EXPECT_EQ(engine().Scenes().ActiveSceneName(), "First");
}

TEST_F(SceneLoad, ChildOfPersistentRootSurvivesAndTemplatesDieWithTheirScene) {
  SceneObject* root = Create("root");
  SceneObject* child = Create("child", &root->transform());
  engine().DontDestroyOnLoad(child);  // applies to the whole tree, from its root
  Ref<SceneObject> childRef = child;
  Ref<SceneObject> tmpl = engine().CreateTemplate("scene-template");
  engine().Scenes().LoadScene("Second");
  StepFrames(1);
  EXPECT_TRUE(childRef);
  EXPECT_FALSE(tmpl);
}

}  // namespace
}  // namespace ink::test
