/*
 * Checks that cloning a level with a PoolControler fills the pools its entries describe. The unit
 * entries go to SimplePool and the effect entries to ParticlePool, and a shared journal records
 * the hooks of the clones, so one comparison proves both the order and the number of clones.
 */
#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "pool/ParticlePool.h"
#include "pool/PoolControler.h"
#include "pool/PoolTestUnits.h"
#include "pool/SimplePool.h"
#include "support/Journal.h"

namespace ink::test {
namespace {

using PoolControlerTest = PoolHarness;

TEST_F(PoolControlerTest, PreloadsUnitEntriesInOrderThenEffectsAndSkipsAMissingTemplate) {
  Journal& j = journal();
  JournalUnit* bee = MakeUnitTemplate("Bee", PoolType::Bee);
  JournalUnit* beeDie = MakeUnitTemplate("BeeDie", PoolType::BeeDieVFX);
  // The clones carry the template's journal pointer, so their hooks land in this one list.
  bee->journal = beeDie->journal = &j;
  SceneObject* sparksObject = engine().CreateTemplate("Sparks");
  auto* sparks = sparksObject->AddComponent<ParticleSystem>();
  sparksObject->AddComponent<RecordingBehaviour>(&j, "Sparks");

  // The level as a template: its entries point at its own children, which each clone must remap.
  SceneObject* levelTemplate = engine().CreateTemplate("Level");
  SceneObject* bees = engine().CreateTemplate("Bees", &levelTemplate->transform());
  SceneObject* effects = engine().CreateTemplate("Effects", &levelTemplate->transform());
  auto* controler = levelTemplate->AddComponent<PoolControler>();
  // The entry without a template sits in the middle, so the BeeDie entry after it shows that
  // loading goes on.
  controler->Pool = {PoolAmount(&bees->transform(), bee, 2, true),
                     PoolAmount(&bees->transform(), nullptr, 4, true),
                     PoolAmount(&bees->transform(), beeDie, 1, false)};
  ParticleAmount effect;
  effect.root = effects;
  effect.particleType = ParticleType::Die;
  effect.effectTemplate = sparks;
  effect.amount = 2;
  controler->Particle = {effect};

  // Cloning the level is what runs the preload; the templates themselves leave nothing in the
  // journal.
  SceneObject* level = engine().Instantiate(*levelTemplate);
  ASSERT_NE(level, nullptr);
  // Both bees are made and enabled before either is disabled, so a preload takes all its units out
  // first and then returns them. The effect clones have no disable entry because they stay active
  // and are merely stopped.
  EXPECT_EQ(j, (Journal{"Bee.create", "Bee.enable", "Bee.create", "Bee.enable", "Bee.disable", "Bee.disable",
                        "BeeDie.create", "BeeDie.enable", "BeeDie.disable",
                        "Sparks.create", "Sparks.enable", "Sparks.create", "Sparks.enable"}));
  EXPECT_TRUE(log().Contains(LogLevel::Error, "Bees : IS EMPTY!!!"));

  Transform* levelBees = level->transform().Find("Bees");
  Transform* levelEffects = level->transform().Find("Effects");
  ASSERT_NE(levelBees, nullptr);
  ASSERT_NE(levelEffects, nullptr);
  // Two bees and one BeeDie share this root; the entry without a template asked for 4 and adds
  // none.
  EXPECT_EQ(levelBees->ChildCount(), 3u);
  EXPECT_EQ(levelEffects->ChildCount(), 2u);
  // The root is the clone's own child, not the template's "Bees" that the entry was written with.
  EXPECT_EQ(SimplePool::GetPool(PoolType::Bee)->Root(), levelBees);
  EXPECT_TRUE(SimplePool::GetPool(PoolType::Bee)->IsCollect());
  EXPECT_FALSE(SimplePool::GetPool(PoolType::BeeDieVFX)->IsCollect());

  ParticlePool::Play(ParticleType::Die, Vec2{0, 0}, 0.0f);
  EXPECT_TRUE(ParticlePool::GetPool(sparks)->Clone(1)->IsPlaying()) << "the entry's template was registered by type";
}

}  // namespace
}  // namespace ink::test
