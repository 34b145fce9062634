/*
 * Checks that a MiniPool keeps its ready and active clones in step with the scene objects behind
 * them. Each test calls OnInit with a template, a count and a parent, then spawns and gives back
 * clones while comparing the pool's counts with the parent's children. The child count tells reuse
 * from cloning, since a reused clone adds no child.
 */
#include <gtest/gtest.h>

#include "pool/MiniPool.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

class Spark : public Behaviour {};

class MiniPoolTest : public EngineHarness {
 protected:
  // The template is made apart from the parent, so the children counted under the parent are
  // clones alone.
  void SetUp() override {
    spark = engine().CreateTemplate("Spark")->AddComponent<Spark>();
    parent = Create("Sparks");
  }
  Spark* spark = nullptr;
  SceneObject* parent = nullptr;
  MiniPool<Spark> pool;
};

TEST_F(MiniPoolTest, InitMakesReadyClonesThatSpawnOldestFirstThenClonesMore) {
  pool.OnInit(spark, 2, &parent->transform());
  ASSERT_EQ(parent->transform().ChildCount(), 2u);
  // Children stand in the order they were made, which gives the expected spawn order.
  Spark* first = parent->transform().Child(0)->Owner().GetComponent<Spark>();
  Spark* second = parent->transform().Child(1)->Owner().GetComponent<Spark>();
  EXPECT_FALSE(first->Owner().ActiveSelf());
  EXPECT_EQ(pool.ReadyCount(), 2);

  Spark* a = pool.Spawn(Vec2{4, 5}, 90.0f);
  EXPECT_EQ(a, first);
  EXPECT_TRUE(a->Owner().ActiveSelf());
  EXPECT_EQ(a->transform().Position(), Vec2(4, 5));
  EXPECT_EQ(a->transform().Rotation(), 90.0f);
  EXPECT_EQ(pool.Spawn(), second);
  // Both ready clones are out by now, so this call has to make a third, under the same parent.
  Spark* extra = pool.Spawn();
  ASSERT_NE(extra, nullptr);
  EXPECT_EQ(extra->transform().Parent(), &parent->transform());
  EXPECT_EQ(pool.ActiveCount(), 3);
  EXPECT_EQ(pool.ReadyCount(), 0);
}

TEST_F(MiniPoolTest, InitPoolsClonesOfAnInactiveTemplateToo) {
  // A clone of a switched-off template starts switched off as well, and must still be counted as
  // ready.
  spark->Owner().SetActive(false);
  pool.OnInit(spark, 2, &parent->transform());
  EXPECT_EQ(pool.ReadyCount(), 2);
  pool.Spawn();
  EXPECT_EQ(parent->transform().ChildCount(), 2u) << "a ready clone was reused, not a new one made";
}

TEST_F(MiniPoolTest, DespawnTwiceReturnsOnce) {
  pool.OnInit(spark, 1, &parent->transform());
  Spark* s = pool.Spawn();
  pool.Despawn(s);
  // The second call finds the unit already returned; queueing it again would make ReadyCount 2 and
  // hand one clone to two users.
  pool.Despawn(s);
  EXPECT_FALSE(s->Owner().ActiveSelf());
  EXPECT_EQ(pool.ReadyCount(), 1);
  EXPECT_EQ(pool.ActiveCount(), 0);
}

TEST_F(MiniPoolTest, CollectEndsEvenWhenAnActiveEntryWasSwitchedOffOrDestroyedBehindItsBack) {
  pool.OnInit(spark, 3, &parent->transform());
  Spark* kept = pool.Spawn();
  Spark* switchedOff = pool.Spawn();
  Spark* destroyed = pool.Spawn();
  // Both changes bypass the pool, so its active list still holds an inactive entry and a dead one
  // when Collect runs.
  switchedOff->Owner().SetActive(false);
  engine().DestroyImmediate(&destroyed->Owner());

  pool.Collect();
  EXPECT_EQ(pool.ActiveCount(), 0);
  // The kept and the switched-off clone return; the destroyed one is dropped from the count.
  EXPECT_EQ(pool.ReadyCount(), 2);
  EXPECT_FALSE(kept->Owner().ActiveSelf());
  EXPECT_NE(pool.Spawn(), nullptr);
  EXPECT_NE(pool.Spawn(), nullptr);
  EXPECT_EQ(parent->transform().ChildCount(), 2u) << "both survivors came back before any new clone";
}

TEST_F(MiniPoolTest, ReleaseCollectsThenDestroysEveryReadyClone) {
  pool.OnInit(spark, 2, &parent->transform());
  pool.Spawn();
  pool.Release();
  EXPECT_EQ(pool.ReadyCount(), 0);
  EXPECT_EQ(pool.ActiveCount(), 0);
  // The children are counted after a frame has passed, so the clones may leave the scene at the
  // frame's end.
  StepFrames(1);
  EXPECT_EQ(parent->transform().ChildCount(), 0u);
}

}  // namespace
}  // namespace ink::test
