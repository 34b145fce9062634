/*
 * Plays small levels with hives and checks how bees are released, fly, get knocked back and react
 * to what they touch. A level has to be loaded and a stroke drawn before bees come out, and most
 * tests get that from StartWithBees. Contacts are then handed straight to the bee's callbacks, so
 * no test has to wait for a real collision. Knockback runs as a routine, so its effects are read
 * after stepping past knockbackDuration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "gameplay/DogController.h"
#include "gameplay/Enemy.h"
#include "gameplay/EnemySpawner.h"
#include "gameplay/LinesGame.h"
#include "pool/DieVFX.h"
#include "platform/navigation/NavAgent.h"
#include "gameplay/LevelFixture.h"

namespace ink::test {
namespace {

class Bees : public LevelFixture {
 protected:
  // One dog, one hive high on the left releasing `bees`, and a stroke drawn far from both.
  Enemy* StartWithBees(int bees) {
    LevelFile level = Flat(100, 1);
    level.tuning.countEnemyEachHold = bees;
    level.hives.push_back({{-3.0f, 5.0f}, {-3.0f, 4.1f}});
    Load(level);
    Draw(Row(12, 1.0f, 0.2f, -1.2f));
    // Allows half a second per bee plus a margin: 0.6 s for one bee. If none has been handed to
    // the controller by then the result is null, which callers assert on before using it.
    StepSeconds(0.5 * bees + 0.1);
    if (Controller()._enemies.empty()) return nullptr;
    return Controller()._enemies[0].Get();
  }
  // Carries only the other object and its tag; the remaining contact fields stay at their
  // defaults.
  static Contact2D ContactWith(SceneObject& other) { return {&other, other.Tag(), {}, {}, {}}; }
};

TEST_F(Bees, HiveReleasesItsBeesOneByOneAndHandsThemOverAfterTheLast) {
  LevelFile level = Flat(100, 1);
  level.tuning.countEnemyEachHold = 3;
  level.hives.push_back({{-3.0f, 5.0f}, {-3.0f, 4.1f}});
  Load(level);
  Draw(Row(12, 1.0f, 0.2f, -1.2f));
  EnemySpawner* hive = Controller().enemySpawners[0].Get();
  StepSeconds(0.09);
  EXPECT_TRUE(hive->enemies.empty()) << "the first bee waits at least 0.1 s";
  // About 1.59 s since the stroke ended, enough for all three; the controller's list must then
  // match the hive's.
  StepSeconds(1.5);
  EXPECT_EQ(hive->enemies.size(), 3u);
  EXPECT_EQ(Controller()._enemies.size(), 3u);
}

TEST_F(Bees, EveryBeeOfALevelWithMoreBeesThanTheOldCrowdFlies) {
  // 14 hives of 5: 70 bees, all out within 2.5 s, long before the first can reach the dog far below.
  LevelFile level = Flat(100, 1);
  level.tuning.countEnemyEachHold = 5;
  for (int i = 0; i < 14; ++i) {
    // Eight columns from x = -4.2 to 4.2 in steps of 1.2. Hives 0 to 7 fill the row at y = 7.5,
    // and hives 8 to 13 start again from the left at y = 5.5.
    const float x = -4.2f + 1.2f * static_cast<float>(i % 8);
    const float y = i < 8 ? 7.5f : 5.5f;
    level.hives.push_back({{x, y}, {x, y - 0.9f}});
  }
  Load(level);
  Draw(Row(12, 1.0f, 0.2f, -1.2f));
  StepSeconds(2.6);
  ASSERT_EQ(Controller()._enemies.size(), 70u);

  // Keeps each bee's top speed over 30 frames, so one that happens to be slow in a single frame is
  // not taken for one that never flew.
  std::vector<float> fastest(Controller()._enemies.size(), 0.0f);
  for (int frame = 0; frame < 30; ++frame) {
    StepFrames(1);
    for (size_t i = 0; i < fastest.size(); ++i)
      fastest[i] = std::max(fastest[i], Controller()._enemies[i]->agent->Velocity().Length());
  }
  for (size_t i = 0; i < fastest.size(); ++i) {
    EXPECT_TRUE(Controller()._enemies[i]->agent->IsOnSurface()) << "bee " << i;
    EXPECT_GT(fastest[i], 0.5f) << "bee " << i << " never flew";
  }
  EXPECT_FALSE(log().ContainsSubstring("is full"));
}

TEST_F(Bees, KnockbacksAlternateBetweenAStrokeAndTheDog) {
  Enemy* bee = StartWithBees(1);
  ASSERT_NE(bee, nullptr);
  LinesGame* stroke = Drawer().listLine[0].Get();
  bee->StartRoutine(bee->Knockback({1, 0, 0}));
  // No frame has been stepped yet: starting the routine already runs it up to its first wait,
  // which sets the flag.
  EXPECT_TRUE(bee->isKnockedBack);
  StepSeconds(bee->knockbackDuration + 0.1);
  EXPECT_FALSE(bee->isKnockedBack);
  EXPECT_TRUE(bee->isFindRandomPoint) << "the first detour goes near a stroke";
  Vec2 onStroke = bee->agent->Destination();
  float nearest = 1e9f;
  // Stroke points are relative to the stroke's transform, so its position is added before
  // measuring against the destination.
  for (const Vec2& p : stroke->points) nearest = std::min(nearest, Vec2::Distance(p + stroke->transform().LocalPosition(), onStroke));
  EXPECT_LE(nearest, 3.0f * bee->radius + 0.8f) << "within three spreads of a stroke point (the surface may clamp it)";

  bee->StartRoutine(bee->Knockback({0, 1, 0}));
  StepSeconds(bee->knockbackDuration + 0.1);
  EXPECT_FALSE(bee->isFindRandomPoint) << "the next one goes back near the dog";
  EXPECT_LE(Vec2::Distance(bee->agent->Destination(), bee->targetTransform->transform().Position()), bee->radius + 0.3f);
}

TEST_F(Bees, KnockedBackBeeHarmsNoDogButAFreeOneHitsAndLoses) {
  Enemy* bee = StartWithBees(1);
  ASSERT_NE(bee, nullptr);
  DogController* dog = Controller().dogs[0].Get();
  bee->StartRoutine(bee->Knockback({1, 0, 0}));
  // The same contact is delivered twice, during the knockback and after it; only the flag differs,
  // so it alone decides whether the dog is hit.
  bee->OnCollisionEnter(ContactWith(dog->Owner()));
  EXPECT_FALSE(Controller().isLoss);
  EXPECT_EQ(dog->stateDog, StateDog::Idle);

  StepSeconds(bee->knockbackDuration + 0.2);
  ASSERT_FALSE(bee->isKnockedBack);
  bee->OnCollisionEnter(ContactWith(dog->Owner()));
  EXPECT_TRUE(Controller().isLoss);
  EXPECT_EQ(dog->stateDog, StateDog::Hit);
}

TEST_F(Bees, StrokeBumpMakesAnIdleDogAnxiousOnce) {
  Enemy* bee = StartWithBees(1);
  ASSERT_NE(bee, nullptr);
  DogController* dog = bee->_dog.Get();
  SceneObject& stroke = Drawer().listLine[0]->Owner();
  bee->OnCollisionEnter(ContactWith(stroke));
  EXPECT_EQ(dog->stateDog, StateDog::Anxious);
  EXPECT_TRUE(dog->iconAnxious->ActiveSelf());
  // Long enough for the icon to have hidden itself again.
  StepSeconds(2.1);
  EXPECT_FALSE(dog->iconAnxious->ActiveSelf());
}

TEST_F(Bees, PausedBeeStopsInsteadOfBeingKnockedBack) {
  Enemy* bee = StartWithBees(1);
  ASSERT_NE(bee, nullptr);
  bee->PauseAgentBee();
  bee->StartRoutine(bee->Knockback({1, 0, 0}));
  // A paused bee must not even enter the knocked-back state, so this is checked without stepping a
  // frame.
  EXPECT_FALSE(bee->isKnockedBack);
  EXPECT_TRUE(bee->agent->IsStopped());
}

TEST_F(Bees, BeeInWaterLeavesAPuffAndGoesBackToItsPool) {
  Enemy* bee = StartWithBees(1);
  ASSERT_NE(bee, nullptr);
  SceneObject* water = engine().CreateObject("Water");
  water->SetTag("Water");
  bee->OnTriggerEnter(ContactWith(*water));
  EXPECT_FALSE(bee->Owner().ActiveSelf());
  EXPECT_EQ(SimplePool::GetAllUnitIsActive(PoolType::BeeDieVFX).size(), 0u) << "death puffs are not tracked";
  // The pool's active list does not show the puff, so it is looked up in the scene instead.
  EXPECT_NE(engine().FindObjectOfType<DieVFX>(), nullptr);
}

}  // namespace
}  // namespace ink::test
