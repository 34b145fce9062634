/*
 * Checks how ParticlePool chooses, inserts and destroys effect clones. Pools are found by their
 * template, and a shortcut maps a particle type to such a template, so a Play by type ends in the
 * same pool as a Play by template. The pool steps its index before it plays, which is why the
 * first Play uses clone 1 and not clone 0. The registries are static and outlast the scene
 * objects, so the later tests destroy holders and templates and check that the pool recovers.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "pool/ParticlePool.h"
#include "pool/PoolControler.h"
#include "pool/PoolTestUnits.h"

namespace ink::test {
namespace {

class ParticlePoolTest : public PoolHarness {
 protected:
  void SetUp() override {
    sparks = engine().CreateTemplate("Sparks")->AddComponent<ParticleSystem>();
    holder = Create("Effects");
  }

  // The lookup runs on each call with the current `sparks`, so it follows a pool that is made
  // again or a template that a test replaces.
  const ParticlePool::Pool& SparksPool() {
    const ParticlePool::Pool* pool = ParticlePool::GetPool(sparks);
    EXPECT_NE(pool, nullptr);
    return *pool;
  }
  // Which clone each Play picked, by its place in the pool at that moment.
  int PlayAndReportIndex() {
    ParticlePool::Play(sparks, Vec2{1, 2}, 0.0f);
    return SparksPool().Index();
  }

  ParticleSystem* sparks = nullptr;
  SceneObject* holder = nullptr;
};

TEST_F(ParticlePoolTest, PreloadMakesStoppedClonesUnderTheParentOnce) {
  ParticlePool::Preload(sparks, 3, &holder->transform());
  // A live pool is left as it is: asking for 5 after 3 neither tops it up nor adds 5 more.
  ParticlePool::Preload(sparks, 5, &holder->transform());
  ASSERT_EQ(SparksPool().Count(), 3);
  EXPECT_EQ(holder->transform().ChildCount(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(SparksPool().Clone(i)->IsPlaying());
}

TEST_F(ParticlePoolTest, PlayCyclesOneTwoZeroOneAndInsertsACloneWhereTheDueOneStillPlays) {
  ParticlePool::Preload(sparks, 3, &holder->transform());
  const ParticleSystem* c0 = SparksPool().Clone(0);
  const ParticleSystem* c1 = SparksPool().Clone(1);
  const ParticleSystem* c2 = SparksPool().Clone(2);
  std::vector<int> order;
  for (int i = 0; i < 4; ++i) {
    order.push_back(PlayAndReportIndex());
    // Stopping the clone keeps the next one due idle. Without this the fourth Play would find
    // clone 1 still playing and insert a new clone, and the count would not stay at 3.
    SparksPool().Clone(order.back())->Stop(ParticleSystem::StopMode::StopEmittingAndClear);
  }
  // The index starts at 0 and moves on before playing: 0 to 1, 1 to 2, then 2 wraps to 0, and on
  // to 1.
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 1}));
  EXPECT_EQ(SparksPool().Count(), 3);

  // Clone 2 is due next and is still playing: a new clone takes its place and plays.
  SparksPool().Clone(2)->Play();
  // The last Play used index 1, so index 2 is due. The new clone goes in at 2 and pushes the old
  // one to 3, while clones 0 and 1 keep their places.
  ParticlePool::Play(sparks, Vec2{7, 8}, 45.0f);
  ASSERT_EQ(SparksPool().Count(), 4);
  ParticleSystem* inserted = SparksPool().Clone(2);
  EXPECT_NE(inserted, c2);
  EXPECT_TRUE(inserted->IsPlaying());
  EXPECT_EQ(inserted->transform().Position(), Vec2(7, 8));
  EXPECT_EQ(inserted->transform().Rotation(), 45.0f);
  EXPECT_EQ(inserted->transform().Parent(), &holder->transform());
  EXPECT_EQ(SparksPool().Clone(0), c0);
  EXPECT_EQ(SparksPool().Clone(1), c1);
  EXPECT_EQ(SparksPool().Clone(3), c2) << "the busy clone moved up one place";
}

TEST_F(ParticlePoolTest, PlayWithoutAPoolMakesTenClonesUnderANamedHolderAndPlaysTheSecond) {
  // The scene's PoolControler has to exist before Play, because the on-demand holder is placed
  // under it.
  SceneObject* found = Create("Level");
  found->AddComponent<PoolControler>();
  ParticlePool::Play(sparks, Vec2{0, 0}, 0.0f);
  ASSERT_EQ(SparksPool().Count(), ParticlePool::kOnDemandPoolSize);
  Transform* vfx = SparksPool().Root();
  ASSERT_NE(vfx, nullptr);
  EXPECT_EQ(vfx->Owner().Name(), "VFX_Sparks");
  EXPECT_EQ(vfx->Parent(), &found->transform());
  // Clone 0 stays silent because the index has already moved to 1 for the first Play.
  EXPECT_FALSE(SparksPool().Clone(0)->IsPlaying());
  EXPECT_TRUE(SparksPool().Clone(1)->IsPlaying());
}

TEST_F(ParticlePoolTest, ShortcutKeepsTheFirstRegistrationAndPlaysByType) {
  ParticleSystem* other = engine().CreateTemplate("Other")->AddComponent<ParticleSystem>();
  ParticlePool::Preload(sparks, 2, &holder->transform());
  ParticlePool::Shortcut(ParticleType::Die, sparks);
  // The type is already taken by a live template, so this registration is ignored and `other`
  // never gets a pool.
  ParticlePool::Shortcut(ParticleType::Die, other);
  ParticlePool::Play(ParticleType::Die, Vec2{3, 3}, 0.0f);
  EXPECT_TRUE(SparksPool().Clone(1)->IsPlaying());
  EXPECT_EQ(ParticlePool::GetPool(other), nullptr);
}

TEST_F(ParticlePoolTest, ReleaseDestroysThePoolsClonesOrTheObjectItselfWithoutAPool) {
  ParticlePool::Preload(sparks, 2, &holder->transform());
  ParticlePool::Shortcut(ParticleType::Die, sparks);
  // The type leads to the template `sparks`, whose pool and clones go while the template itself
  // stays alive.
  ParticlePool::Release(ParticleType::Die);
  EXPECT_EQ(ParticlePool::GetPool(sparks), nullptr);
  EXPECT_EQ(holder->transform().ChildCount(), 0u) << "destroyed at once";
  // A Ref turns false once its object is destroyed, so it can be tested after the release below,
  // where the raw pointer could not.
  Ref<ParticleSystem> templateRef = sparks;
  EXPECT_TRUE(templateRef);

  ParticlePool::Release(sparks);
  EXPECT_FALSE(templateRef) << "with no pool left, the given object itself goes";
}

TEST_F(ParticlePoolTest, APoolWhoseClonesEndedWithTheirSceneIsMadeAgain) {
  Ref<SceneObject> oldHolder = holder;
  ParticlePool::Preload(sparks, 3, &holder->transform());
  // The clones die with their parent, but the pool stays registered and now holds only dead
  // entries.
  engine().DestroyImmediate(holder);
  ASSERT_FALSE(oldHolder);

  SceneObject* next = Create("NextEffects");
  // A pool of dead clones is rebuilt with the new amount and parent, whereas a second Preload on a
  // live pool changes nothing.
  ParticlePool::Preload(sparks, 2, &next->transform());
  EXPECT_EQ(SparksPool().Count(), 2);
  EXPECT_EQ(SparksPool().Root(), &next->transform());
  ParticlePool::Play(sparks, Vec2{0, 0}, 0.0f);
  EXPECT_TRUE(SparksPool().Clone(1)->IsPlaying());
}

TEST_F(ParticlePoolTest, AShortcutWhoseTemplateIsGoneGivesWayToANewOne) {
  ParticlePool::Shortcut(ParticleType::Die, sparks);
  // The shortcut remains registered but its template is dead, so the next Play must warn instead
  // of cloning it.
  engine().DestroyImmediate(&sparks->Owner());
  ParticlePool::Play(ParticleType::Die, Vec2{0, 0}, 0.0f);
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "ParticlePool: no effect registered for particle type 0"));

  sparks = engine().CreateTemplate("Sparks")->AddComponent<ParticleSystem>();
  // A dead registration does not count as the first one, so this template takes the type over.
  ParticlePool::Shortcut(ParticleType::Die, sparks);
  // No Preload came before, so this Play makes the pool on demand and starts its second clone.
  ParticlePool::Play(ParticleType::Die, Vec2{0, 0}, 0.0f);
  EXPECT_TRUE(SparksPool().Clone(1)->IsPlaying());
}

}  // namespace
}  // namespace ink::test
