/*
 * Pins down when a behaviour's hooks run: on creation, on activation, in each frame and on an app
 * pause. Recording behaviours append "name.hook" to a shared journal, and each test compares the
 * whole journal, so an extra or missing call fails as surely as a wrong order. Clearing the
 * journal midway drops the entries of the setup.
 */
#include <gtest/gtest.h>

#include "support/EngineHarness.h"
#include "support/Journal.h"

namespace ink::test {
namespace {

using BehaviourHooks = EngineHarness;

// A lower order runs first. The plain recording behaviour falls between this class at -10 and the
// late one at 10.
class EarlyBehaviour : public RecordingBehaviour {
 public:
  static constexpr int kExecutionOrder = -10;
  using RecordingBehaviour::RecordingBehaviour;
};

class LateBehaviour : public RecordingBehaviour {
 public:
  static constexpr int kExecutionOrder = 10;
  using RecordingBehaviour::RecordingBehaviour;
};

// Spawns a child object from its first every-frame hook.
class Spawner : public RecordingBehaviour {
 public:
  using RecordingBehaviour::RecordingBehaviour;
  void OnUpdate() override {
    // Noted before spawning, so the spawner's update stands ahead of the child's create in the
    // journal.
    RecordingBehaviour::OnUpdate();
    // Without this guard a new child would appear in every frame.
    if (spawned_) return;
    spawned_ = true;
    Engine::Instance().CreateObject("child")->AddComponent<RecordingBehaviour>(journal_, "child");
  }

 private:
  bool spawned_ = false;
};

TEST_F(BehaviourHooks, CreateAndEnableAtOnceThenFirstFrameBeforeEveryFrame) {
  Journal& j = journal();
  Create("a")->AddComponent<RecordingBehaviour>(&j, "a");
  EXPECT_EQ(j, (Journal{"a.create", "a.enable"}));
  // Two frames give one start and two updates: start belongs to the first frame only.
  StepFrames(2);
  EXPECT_EQ(j, (Journal{"a.create", "a.enable", "a.start", "a.update", "a.update"}));
}

TEST_F(BehaviourHooks, ObjectCreatedMidFrameStartsOnTheNextFrame) {
  Journal& j = journal();
  Create("spawner")->AddComponent<Spawner>(&j, "spawner");
  StepFrames(1);
  EXPECT_EQ(j, (Journal{"spawner.create", "spawner.enable", "spawner.start", "spawner.update", "child.create",
                        "child.enable"}));
  j.clear();
  StepFrames(1);
  // The child's start comes even before the older spawner's update, because pending starts run
  // ahead of the frame's updates.
  EXPECT_EQ(j, (Journal{"child.start", "spawner.update", "child.update"}));
}

TEST_F(BehaviourHooks, DeclaredClassOrderWinsOverCreationOrder) {
  Journal& j = journal();
  // Created late-first; the declared order must still put the early class first.
  Create("late")->AddComponent<LateBehaviour>(&j, "late");
  Create("plain")->AddComponent<RecordingBehaviour>(&j, "plain");
  Create("early")->AddComponent<EarlyBehaviour>(&j, "early");
  j.clear();
  StepFrames(1);
  // The order applies to each phase separately: all starts are sorted and run, then all updates.
  EXPECT_EQ(j, (Journal{"early.start", "plain.start", "late.start", "early.update", "plain.update", "late.update"}));
}

TEST_F(BehaviourHooks, BuildScopeDefersCreateUntilTheTreeExists) {
  Journal& j = journal();
  // While the build scope is open, adding a component runs no hook. EndBuild then gives each
  // object its create and enable together, parent before child.
  engine().Graph().BeginBuild();
  SceneObject* parent = Create("parent");
  parent->AddComponent<RecordingBehaviour>(&j, "parent");
  Create("child", &parent->transform())->AddComponent<RecordingBehaviour>(&j, "child");
  EXPECT_TRUE(j.empty());
  engine().Graph().EndBuild();
  EXPECT_EQ(j, (Journal{"parent.create", "parent.enable", "child.create", "child.enable"}));
}

TEST_F(BehaviourHooks, DeactivationDisablesSubtreeAndReactivationDoesNotStartAgain) {
  Journal& j = journal();
  SceneObject* parent = Create("parent");
  parent->AddComponent<RecordingBehaviour>(&j, "parent");
  Create("child", &parent->transform())->AddComponent<RecordingBehaviour>(&j, "child");
  StepFrames(1);
  j.clear();
  parent->SetActive(false);
  // The frame is stepped to show that no update arrives while the parent is inactive, for the
  // child either.
  StepFrames(1);
  EXPECT_EQ(j, (Journal{"parent.disable", "child.disable"}));
  j.clear();
  parent->SetActive(true);
  StepFrames(1);
  // No second start: it was spent in the first frame, and updates resume at once.
  EXPECT_EQ(j, (Journal{"parent.enable", "child.enable", "parent.update", "child.update"}));
}

TEST_F(BehaviourHooks, InactiveObjectIsCreatedOnlyWhenFirstActivated) {
  Journal& j = journal();
  SceneObject* o = Create("o");
  // Deactivated before the component is added, since on an active object create and enable would
  // run immediately.
  o->SetActive(false);
  o->AddComponent<RecordingBehaviour>(&j, "o");
  StepFrames(2);
  EXPECT_TRUE(j.empty());
  o->SetActive(true);
  StepFrames(1);
  EXPECT_EQ(j, (Journal{"o.create", "o.enable", "o.start", "o.update"}));
}

TEST_F(BehaviourHooks, DisabledBehaviourSkipsEveryFrameButKeepsItsCreate) {
  Journal& j = journal();
  auto* b = Create("o")->AddComponent<RecordingBehaviour>(&j, "o");
  // Disabled before its first frame, so the behaviour has been created but not started. The start
  // stays owed and comes in the first frame after it is enabled again.
  b->SetEnabled(false);
  StepFrames(2);
  EXPECT_EQ(j, (Journal{"o.create", "o.enable", "o.disable"}));
  j.clear();
  b->SetEnabled(true);
  StepFrames(1);
  EXPECT_EQ(j, (Journal{"o.enable", "o.start", "o.update"}));
}

TEST_F(BehaviourHooks, AppPauseReachesActiveBehavioursOnly) {
  Journal& j = journal();
  Create("on")->AddComponent<RecordingBehaviour>(&j, "on");
  SceneObject* off = Create("off");
  off->AddComponent<RecordingBehaviour>(&j, "off");
  StepFrames(1);
  off->SetActive(false);
  // Drops the disable entry along with the setup, leaving only what the pause and resume cause.
  j.clear();
  engine().SetAppPaused(true);
  engine().SetAppPaused(false);
  EXPECT_EQ(j, (Journal{"on.pause", "on.resume"}));
}

}  // namespace
}  // namespace ink::test
