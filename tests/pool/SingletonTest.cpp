/*
 * Checks that a Singleton finds its component in the scene, makes one when there is none, and
 * looks again after the component is destroyed or the remembered one is reset. The number of root
 * objects tells finding from making, since a made instance brings its own object.
 */
#include <gtest/gtest.h>

#include "pool/Singleton.h"
#include "support/EngineHarness.h"

namespace ink::test {

// At namespace scope so that its type name is plain.
class SpawnerForTest : public Singleton<SpawnerForTest> {
 public:
  SpawnerForTest* seenOnCreate = nullptr;
  // Asks while the component is still being created; a lookup that missed it here would make a
  // second one.
  void OnCreate() override { seenOnCreate = Instance(); }
};

namespace {

class SingletonTest : public EngineHarness {
 protected:
  // The remembered instance is static, so it is cleared on both sides of a test and cannot point
  // into another test's engine.
  SingletonTest() { SpawnerForTest::Reset(); }
  ~SingletonTest() override { SpawnerForTest::Reset(); }
};

TEST_F(SingletonTest, InstanceIsTheOneFoundInTheScene) {
  Create("hidden")->SetActive(false);
  SceneObject* owner = Create("Spawner");
  auto* placed = owner->AddComponent<SpawnerForTest>();
  EXPECT_EQ(placed->seenOnCreate, placed);
  EXPECT_TRUE(SpawnerForTest::Exists());
  EXPECT_EQ(SpawnerForTest::Instance(), placed);
  EXPECT_EQ(engine().Graph().Roots().size(), 2u) << "nothing new was made";
}

TEST_F(SingletonTest, InstanceIsMadeOnFirstUseNamedAfterTheTypeAndOnlyOnce) {
  EXPECT_FALSE(SpawnerForTest::Exists());
  SpawnerForTest* made = SpawnerForTest::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->Owner().Name(), "SpawnerForTest");
  EXPECT_EQ(made->seenOnCreate, made) << "asking from its own creation hook made no second one";
  EXPECT_EQ(SpawnerForTest::Instance(), made);
  EXPECT_EQ(engine().Graph().Roots().size(), 1u);
}

TEST_F(SingletonTest, ADestroyedOrForgottenInstanceIsLookedUpAgain) {
  Ref<SpawnerForTest> first = SpawnerForTest::Instance();
  engine().DestroyImmediate(&first->Owner());
  EXPECT_FALSE(SpawnerForTest::Exists());
  Ref<SpawnerForTest> second = SpawnerForTest::Instance();
  ASSERT_TRUE(second);
  EXPECT_FALSE(second == first);

  SpawnerForTest::Reset();
  // Exists reports only the remembered instance and does not search, so it is false although the
  // component is still in the scene.
  EXPECT_FALSE(SpawnerForTest::Exists());
  EXPECT_EQ(SpawnerForTest::Instance(), second.Get()) << "found again in the scene, not made anew";
  EXPECT_EQ(engine().Graph().Roots().size(), 1u);
}

}  // namespace
}  // namespace ink::test
