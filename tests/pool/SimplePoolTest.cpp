/*
 * Checks SimplePool from preload through spawn and despawn to release, collect and a change of
 * scene. Pools are registered by pool type in static storage, so they outlive the objects they
 * hold and have to drop dead units, roots and templates. A pool made with the collect flag tracks
 * its active units, and its Count covers ready and active ones together; without the flag there is
 * no active set and CollectAll passes it by. The tests compare these counts with the children of
 * the holder, which show whether a unit was reused or cloned.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "pool/DieVFX.h"
#include "pool/PoolControler.h"
#include "pool/SimplePool.h"
#include "pool/PoolTestUnits.h"

namespace ink::test {
namespace {

class SimplePoolTest : public PoolHarness {
 protected:
  void SetUp() override {
    bee = MakeUnitTemplate("Bee", PoolType::Bee);
    holder = Create("Bees");
  }

  // Looks the pool up on each call, so it also serves after a pool was refilled or its scene
  // replaced.
  const SimplePool::Pool& BeePool() {
    const SimplePool::Pool* pool = SimplePool::GetPool(PoolType::Bee);
    EXPECT_NE(pool, nullptr);
    return *pool;
  }

  JournalUnit* bee = nullptr;
  SceneObject* holder = nullptr;
};

TEST_F(SimplePoolTest, PreloadMakesInactiveUnitsUnderTheParentAndRegistersTheTemplate) {
  SimplePool::Preload(bee, 3, &holder->transform(), true);
  ASSERT_EQ(holder->transform().ChildCount(), 3u);
  for (Transform* child : holder->transform().Children()) EXPECT_FALSE(child->Owner().ActiveSelf());
  EXPECT_EQ(BeePool().Count(), 3);
  EXPECT_TRUE(BeePool().IsCollect());
  EXPECT_TRUE(BeePool().Active().empty());
  EXPECT_EQ(BeePool().Root(), &holder->transform());
  EXPECT_EQ(SimplePool::GetTemplateByType(PoolType::Bee), bee);
}

TEST_F(SimplePoolTest, PreloadTopsUpAnExistingPoolAndKeepsTheFirstTemplateOfAType) {
  SimplePool::Preload(bee, 2, &holder->transform(), false);
  JournalUnit* otherBee = MakeUnitTemplate("OtherBee", PoolType::Bee);
  // The pool is found by type, so this call works on the existing one: 2 units are ready, 3 are
  // asked for, and 1 is added.
  SimplePool::Preload(otherBee, 3, &holder->transform(), true);
  EXPECT_EQ(BeePool().Count(), 3) << "the two ready units are reused, one more is made";
  EXPECT_FALSE(BeePool().IsCollect()) << "the pool keeps the settings it was made with";
  EXPECT_EQ(SimplePool::GetTemplateByType(PoolType::Bee), bee);
  // The added unit is also called "Bee", so it was cloned from the registered template and not
  // from the one passed here.
  for (Transform* child : holder->transform().Children()) EXPECT_EQ(child->Owner().Name(), "Bee");
}

TEST_F(SimplePoolTest, PreloadOfAMissingTemplateLogsTheParentNameAndMakesNoPool) {
  // Without a template there is no pool type to read, so the parent's name is what identifies the
  // entry in the log.
  SimplePool::Preload(nullptr, 2, &holder->transform(), true);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Bees : IS EMPTY!!!"));
  EXPECT_EQ(SimplePool::GetPool(PoolType::None), nullptr);
  EXPECT_EQ(holder->transform().ChildCount(), 0u);
}

// A unit made ready at level load has its animators bound there, so its first appearance in play costs nothing:
// what a state does not animate goes back to the template's value, not to what the unit held when first shown.
TEST_F(SimplePoolTest, PreloadBindsTheUnitsAnimatorsToTheTemplatesValues) {
  SceneObject* wing = engine().CreateTemplate("Wing", &bee->Owner().transform());
  // The template's 0.1, the clip's 0.3 and the later 5 all differ, so each check shows which
  // source the position came from.
  wing->transform().SetLocalPosition({0.0f, 0.1f});
  // Fly animates just the position and Rest just the rotation, so a switch to Rest leaves the
  // position to its default. Fly has the same value at both keys, which makes the result
  // independent of the time reached.
  bee->Owner().AddComponent<Animator>()
      ->AddState("Fly", AnimationClip::Loop(1.0f).Position("Wing", {{0.0f, {0.0f, 0.3f}}, {1.0f, {0.0f, 0.3f}}}))
      .AddState("Rest", AnimationClip::Loop(1.0f).Rotation("Wing", {{0.0f, 10.0f}}));
  SimplePool::Preload(bee, 1, &holder->transform(), true);

  auto* unit = SimplePool::Spawn<JournalUnit>(PoolType::Bee);
  ASSERT_NE(unit, nullptr);
  Transform* clonedWing = unit->Owner().transform().Find("Wing");
  ASSERT_NE(clonedWing, nullptr);
  clonedWing->SetLocalPosition({5.0f, 5.0f});  // moved by whoever spawned it, before its first update
  StepFrames(1);
  EXPECT_EQ(clonedWing->LocalPosition(), (Vec2{0.0f, 0.3f}));
  unit->Owner().GetComponent<Animator>()->SetTrigger("Rest");
  StepFrames(1);
  // Rest does not animate the position, so it returns to the template's 0.1, not to Fly's 0.3 or
  // the 5 set after the spawn.
  EXPECT_EQ(clonedWing->LocalPosition(), (Vec2{0.0f, 0.1f}));
  EXPECT_FLOAT_EQ(clonedWing->LocalRotation(), 10.0f);
}

// A death effect goes back to its pool once its particles are done, so the next death reuses it instead of
// cloning a new one in play.
TEST_F(SimplePoolTest, ADeathEffectReturnsToItsPoolWhenItsParticlesAreDone) {
  SceneObject* object = engine().CreateTemplate("BeeDieVFX");
  auto* fx = object->AddComponent<ParticleSystem>();
  // A single burst of five at time 0 with a lifetime of 0.4 s ends at about 0.4 s, past the
  // duration of 0.3 s. The effect is therefore still active at 0.2 s and back in its pool at 0.7
  // s.
  fx->looping = false;
  fx->duration = 0.3f;
  fx->rateOverTime = 0.0f;
  fx->bursts = {{0.0f, 5}};
  fx->startLifetime = 0.4f;
  auto* puff = object->AddComponent<DieVFX>();
  puff->poolType = PoolType::BeeDieVFX;
  Transform& effects = Create("Effects")->transform();
  SimplePool::Preload(puff, 1, &effects, false);

  DieVFX* first = SimplePool::Spawn<DieVFX>(PoolType::BeeDieVFX, {1.0f, 2.0f}, 0.0f);
  ASSERT_NE(first, nullptr);
  const Ref<DieVFX> shown = first;
  StepSeconds(0.2);
  EXPECT_TRUE(shown->Owner().ActiveSelf()) << "still playing";
  StepSeconds(0.5);
  EXPECT_FALSE(shown->Owner().ActiveSelf());
  // This pool is untracked, so the count of 1 means the unit is in the ready queue again.
  EXPECT_EQ(SimplePool::GetPool(PoolType::BeeDieVFX)->Count(), 1);

  // One unit was preloaded and it has returned, so the same object must come out and no second
  // child may appear.
  DieVFX* second = SimplePool::Spawn<DieVFX>(PoolType::BeeDieVFX, {3.0f, 4.0f}, 0.0f);
  EXPECT_EQ(second, shown.Get());
  EXPECT_EQ(effects.ChildCount(), 1u);
  EXPECT_TRUE(second->Owner().GetComponent<ParticleSystem>()->IsPlaying()) << "it plays afresh";
}

TEST_F(SimplePoolTest, SpawnHandsOutTheOldestReadyUnitThenClonesWhenTheQueueIsEmpty) {
  SimplePool::Preload(bee, 2, &holder->transform(), true);
  GameUnit* first = holder->transform().Child(0)->Owner().GetComponent<GameUnit>();
  GameUnit* second = holder->transform().Child(1)->Owner().GetComponent<GameUnit>();
  EXPECT_EQ(SimplePool::Spawn(bee), first);
  EXPECT_EQ(SimplePool::Spawn(bee), second);
  // The queue is empty after two spawns, so a third unit is cloned under the pool's root and joins
  // the active set.
  GameUnit* third = SimplePool::Spawn(bee);
  ASSERT_NE(third, nullptr);
  EXPECT_NE(third, first);
  EXPECT_NE(third, second);
  EXPECT_TRUE(third->Owner().ActiveSelf());
  EXPECT_EQ(third->transform().Parent(), &holder->transform());
  EXPECT_EQ(BeePool().Count(), 3);
  EXPECT_EQ(BeePool().Active().size(), 3u);
}

TEST_F(SimplePoolTest, SpawnFromAQueueOfDestroyedUnitsClonesANewOne) {
  SimplePool::Preload(bee, 2, &holder->transform(), true);
  // The objects are gathered first because destroying one changes the child list that this loop
  // walks.
  std::vector<Ref<SceneObject>> old;
  for (Transform* child : holder->transform().Children()) old.push_back(&child->Owner());
  for (auto& ref : old) engine().DestroyImmediate(ref.Get());

  // The queue still holds two dead entries. Spawn has to pass over both and clone, which leaves a
  // count of 1 and not 3.
  GameUnit* unit = SimplePool::Spawn(bee);
  ASSERT_NE(unit, nullptr);
  EXPECT_TRUE(unit->Owner().ActiveSelf());
  EXPECT_EQ(holder->transform().ChildCount(), 1u);
  EXPECT_EQ(BeePool().Count(), 1) << "the destroyed units left the queue";
  GameUnit* next = SimplePool::Spawn(bee);
  EXPECT_NE(next, unit);
  EXPECT_EQ(holder->transform().ChildCount(), 2u);
}

TEST_F(SimplePoolTest, SpawnOfANeverPreloadedTypeMakesATrackingPoolUnderANamedHolder) {
  struct Case {
    const char* name;
    bool withControler;
    const char* expectedRoot;
  } cases[] = {{"the scene's PoolControler is the root", true, "Level"},
               {"without one a \"Pool\" object is made", false, "Pool"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The registries are cleared here and the scene objects at the end of the loop; otherwise the
    // second case would find the first one's root or PoolControler.
    SimplePool::ForgetAll();
    if (c.withControler) Create("Level")->AddComponent<PoolControler>();

    JournalUnit* effect = MakeUnitTemplate("DogDie", PoolType::DogDieVFX);
    // The type has no pool yet, so Spawn preloads one unit and hands it out. The objects nest as
    // root, then a holder named after the template, then the unit.
    GameUnit* unit = SimplePool::Spawn(effect);
    ASSERT_NE(unit, nullptr);
    Transform* holderOfUnit = unit->transform().Parent();
    ASSERT_NE(holderOfUnit, nullptr);
    EXPECT_EQ(holderOfUnit->Owner().Name(), "DogDie");
    ASSERT_NE(holderOfUnit->Parent(), nullptr);
    EXPECT_EQ(holderOfUnit->Parent()->Owner().Name(), c.expectedRoot);
    EXPECT_EQ(SimplePool::Root(), holderOfUnit->Parent());
    EXPECT_EQ(holderOfUnit->ChildCount(), 1u) << "the preloaded unit is the one handed out";
    const SimplePool::Pool* pool = SimplePool::GetPool(PoolType::DogDieVFX);
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(pool->IsCollect());
    EXPECT_EQ(SimplePool::GetAllUnitIsActive(PoolType::DogDieVFX), std::vector<GameUnit*>{unit});
    engine().Graph().DestroyAll();
  }
}

TEST_F(SimplePoolTest, DespawnTwiceReturnsTheUnitOnce) {
  SimplePool::Preload(bee, 1, &holder->transform(), true);
  GameUnit* unit = SimplePool::Spawn(bee);
  SimplePool::Despawn(unit);
  // The repeated call must change nothing: the unit is inactive and already queued.
  SimplePool::Despawn(unit);
  EXPECT_FALSE(unit->Owner().ActiveSelf());
  EXPECT_EQ(BeePool().Count(), 1);
  EXPECT_EQ(SimplePool::Spawn(bee), unit);
  // The only queued unit went out in the line before, so this call has to clone.
  GameUnit* another = SimplePool::Spawn(bee);
  EXPECT_NE(another, unit) << "a unit queued twice would be handed out twice";
}

TEST_F(SimplePoolTest, DespawnOfATypeWithoutAPoolDestroysTheUnitAtTheEndOfTheFrame) {
  // This clone is made by the engine directly and its type was never preloaded, so Despawn has no
  // pool to return it to.
  SceneObject* loose = engine().Instantiate(bee->Owner());
  Ref<SceneObject> ref = loose;
  SimplePool::Despawn(loose->GetComponent<GameUnit>());
  // The unit outlives the call and goes when the frame ends, so code still running in this frame
  // can use it.
  EXPECT_TRUE(ref);
  StepFrames(1);
  EXPECT_FALSE(ref);
}

TEST_F(SimplePoolTest, ReleaseDestroysOnlyTheReadyUnitsAndKeepsThePool) {
  SimplePool::Preload(bee, 5, &holder->transform(), true);
  std::vector<Ref<GameUnit>> active;
  for (int i = 0; i < 3; ++i) active.push_back(SimplePool::Spawn(bee));
  std::vector<Ref<SceneObject>> ready;
  for (Transform* child : holder->transform().Children())
    if (!child->Owner().ActiveSelf()) ready.push_back(&child->Owner());
  ASSERT_EQ(ready.size(), 2u);

  SimplePool::Release(PoolType::Bee);
  for (auto& r : ready) EXPECT_FALSE(r) << "destroyed at once";
  for (auto& a : active) EXPECT_TRUE(a && a->Owner().ActiveSelf());
  ASSERT_NE(SimplePool::GetPool(PoolType::Bee), nullptr);
  EXPECT_EQ(BeePool().Active().size(), 3u);
  // The count falls from 5 to 3: the two ready units are gone and the three active ones remain
  // tracked.
  EXPECT_EQ(BeePool().Count(), 3);
  SimplePool::Collect(PoolType::Bee);
  EXPECT_EQ(BeePool().Count(), 3) << "the active units are still tracked and can come back";
}

TEST_F(SimplePoolTest, SpawnAtAPositionSetsWorldPlacementAfterActivation) {
  // The moved and turned holder makes local and world placement differ. A rotation of 30 set as
  // local would read 90 + 30 = 120 in the world, so the checks below fail if the placement is
  // taken as local.
  holder->transform().SetLocalPosition({10, 0});
  holder->transform().SetLocalRotation(90);
  SimplePool::Preload(bee, 1, &holder->transform(), true);
  JournalUnit* unit = SimplePool::Spawn<JournalUnit>(PoolType::Bee, Vec2{3, 4}, 30.0f);
  ASSERT_NE(unit, nullptr);
  EXPECT_NEAR(unit->transform().Position().x, 3, 1e-4);
  EXPECT_NEAR(unit->transform().Position().y, 4, 1e-4);
  EXPECT_NEAR(unit->transform().Rotation(), 30, 1e-4);
  EXPECT_EQ(unit->transform().Parent(), &holder->transform());
}

TEST_F(SimplePoolTest, SpawnUnderAParentIsPutBackUnderThePoolRootOnDespawn) {
  bee->transform().SetLocalPosition({1, 2});
  bee->transform().SetLocalRotation(45);
  SimplePool::Preload(bee, 2, &holder->transform(), true);
  SceneObject* hive = Create("Hive");
  // The scale of 2 makes a placement under the hive differ between local and world space.
  hive->transform().SetLocalScale({2, 2});

  // With a parent given, the position and angle are local to that parent, while a spawn without a
  // parent places the unit in the world.
  JournalUnit* placed = SimplePool::Spawn<JournalUnit>(bee, Vec2{5, 6}, 15.0f, &hive->transform());
  // Without a placement the unit takes the template's own local position and rotation, here (1, 2)
  // and 45.
  JournalUnit* asTemplate = SimplePool::Spawn<JournalUnit>(PoolType::Bee, &hive->transform());
  ASSERT_NE(placed, nullptr);
  ASSERT_NE(asTemplate, nullptr);
  EXPECT_EQ(placed->transform().Parent(), &hive->transform());
  EXPECT_EQ(placed->transform().LocalPosition(), Vec2(5, 6));
  EXPECT_EQ(placed->transform().LocalRotation(), 15.0f);
  EXPECT_EQ(placed->transform().LocalScale(), Vec2(1, 1));
  EXPECT_EQ(asTemplate->transform().LocalPosition(), Vec2(1, 2));
  EXPECT_EQ(asTemplate->transform().LocalRotation(), 45.0f);

  SimplePool::Despawn(placed);
  EXPECT_EQ(placed->transform().Parent(), &holder->transform());
  // Collect with a single unit must undo the parenting just as Despawn does, or the unit would
  // stay under the hive and be lost with it.
  SimplePool::Collect(asTemplate);
  EXPECT_EQ(asTemplate->transform().Parent(), &holder->transform());
  EXPECT_EQ(hive->transform().ChildCount(), 0u);
}

TEST_F(SimplePoolTest, TypedSpawnGivesNothingForAUnitOfAnotherType) {
  SimplePool::Preload(bee, 1, &holder->transform(), true);
  EXPECT_EQ(SimplePool::Spawn<OtherUnit>(PoolType::Bee), nullptr);
  // A request for the wrong type gives null but leaves the pool able to serve the right one.
  EXPECT_NE(SimplePool::Spawn<JournalUnit>(PoolType::Bee), nullptr);
}

TEST_F(SimplePoolTest, CollectReturnsEveryActiveUnitAndCollectAllSkipsUntrackedPools) {
  SimplePool::Preload(bee, 2, &holder->transform(), true);
  JournalUnit* vfx = MakeUnitTemplate("BeeDie", PoolType::BeeDieVFX);
  SimplePool::Preload(vfx, 1, &holder->transform(), false);
  // Two units are preloaded and three spawned, so the third is a clone that Collect must return as
  // well.
  std::vector<GameUnit*> bees = {SimplePool::Spawn(bee), SimplePool::Spawn(bee), SimplePool::Spawn(bee)};
  GameUnit* effect = SimplePool::Spawn(vfx);
  EXPECT_TRUE(SimplePool::GetAllUnitIsActive(vfx).empty()) << "an untracked pool has no active set";

  // The bees' pool was made with the collect flag and the effect's without it, so the bees go back
  // while the effect stays in play.
  SimplePool::CollectAll();
  for (GameUnit* b : bees) EXPECT_FALSE(b->Owner().ActiveSelf());
  EXPECT_TRUE(SimplePool::GetAllUnitIsActive(PoolType::Bee).empty());
  EXPECT_EQ(BeePool().Count(), 3);
  EXPECT_TRUE(effect->Owner().ActiveSelf());
}

TEST_F(SimplePoolTest, TemplateLookupLoadsTheResourceFolderAndFailsWithAnErrorWhenEmpty) {
  std::vector<std::string> askedFor;
  // Setting the pool type does not register the template, so the lookup has to ask the source
  // below.
  DieVFX* dogDie = MakeUnitTemplate<DieVFX>("DogDieVFX", PoolType::DogDieVFX);
  SimplePool::SetTemplateSource([&](const std::string& folder) {
    askedFor.push_back(folder);
    return std::vector<GameUnit*>{dogDie};
  });
  EXPECT_EQ(SimplePool::GetTemplateByType(PoolType::DogDieVFX), dogDie);
  EXPECT_EQ(askedFor, std::vector<std::string>{"Pool"});
  // No preload came before; the template found by type is enough for Spawn to make the pool.
  EXPECT_NE(SimplePool::Spawn<DieVFX>(PoolType::DogDieVFX, Vec2{1, 1}, 0.0f), nullptr);

  // The source offers just the DogDieVFX template, so this type stays unknown: Spawn logs an
  // error, gives null and leaves no empty pool behind.
  EXPECT_EQ(SimplePool::Spawn<JournalUnit>(PoolType::BeeDieVFX), nullptr);
  EXPECT_TRUE(log().Contains(LogLevel::Error, "SimplePool: no unit template for pool type 3"));
  EXPECT_EQ(SimplePool::GetPool(PoolType::BeeDieVFX), nullptr);
}

// Registries outlive scenes; units, roots and templates of a level do not.
class SimplePoolAcrossScenes : public SimplePoolTest {
 protected:
  // Replaces the base SetUp without calling it, so `bee` and `holder` stay null here and the units
  // come from the level.
  void SetUp() override {
    // The builder runs on each load and makes a new root and a new template, so nothing from the
    // first load can stand in for the second.
    engine().Scenes().Register("Level", [this] {
      SceneObject* level = Create("Level");
      SceneObject* bees = Create("Bees", &level->transform());
      JournalUnit* levelBee = MakeUnitTemplate("LevelBee", PoolType::Bee);
      auto* controler = level->AddComponent<PoolControler>();
      // The entry is added after AddComponent, and the preload still sees it, as the two children
      // found after the reload show.
      controler->Pool.emplace_back(&bees->transform(), levelBee, 2, true);
    });
    ASSERT_TRUE(engine().Scenes().LoadImmediately("Level"));
  }
};

TEST_F(SimplePoolAcrossScenes, APoolMetAgainInALaterSceneRefillsUnderThatScenesRootFromItsTemplate) {
  // One unit is active and one ready when the scene changes, so both kinds of dead entry are
  // present.
  std::vector<Ref<GameUnit>> firstUnits = {SimplePool::Spawn<JournalUnit>(PoolType::Bee)};
  ASSERT_TRUE(firstUnits[0]);
  engine().Scenes().LoadScene("Level");
  // LoadScene takes effect with the next frame, unlike LoadImmediately in SetUp.
  StepFrames(1);
  EXPECT_FALSE(firstUnits[0]);

  // Searched for again because the first level and its "Bees" were destroyed with their scene.
  Transform* bees = engine().FindByName("Level")->transform().Find("Bees");
  ASSERT_NE(bees, nullptr);
  EXPECT_EQ(bees->ChildCount(), 2u) << "the new scene's entry preloads into the new root";
  // The two units of the old scene are dropped before the count is topped up; if they still
  // counted, nothing new would be made.
  EXPECT_EQ(BeePool().Count(), 2);
  JournalUnit* unit = SimplePool::Spawn<JournalUnit>(PoolType::Bee);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(unit->transform().Parent(), bees);
  EXPECT_EQ(BeePool().Active().size(), 1u) << "the dead unit of the old scene no longer counts";
}

}  // namespace
}  // namespace ink::test
