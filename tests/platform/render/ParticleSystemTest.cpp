#include <gtest/gtest.h>

#include "platform/render/ParticleSystem.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

class ParticleSystemTest : public EngineHarness {
 protected:
  // A one-second burst effect: 30 at once and 10 more at half a second, each living 2 s.
  ParticleSystem* MakeBurst(bool playOnAwake = true) {
    SceneObject* o = Create("fx");
    o->SetActive(false);
    auto* fx = o->AddComponent<ParticleSystem>();
    fx->looping = false;
    fx->duration = 1.0f;
    fx->rateOverTime = 0.0f;
    fx->bursts = {{0.0f, 30}, {0.5f, 10}};
    fx->startLifetime = 2.0f;
    fx->playOnAwake = playOnAwake;
    o->SetActive(true);
    return fx;
  }
};

TEST_F(ParticleSystemTest, BurstsThenPlaysUntilTheLastParticleDies) {
  ParticleSystem* fx = MakeBurst();
  EXPECT_TRUE(fx->IsPlaying());
  StepFrames(1);
  EXPECT_EQ(fx->ParticleCount(), 30);
  StepSeconds(0.5);
  EXPECT_EQ(fx->ParticleCount(), 40);
  StepSeconds(0.6);  // the cycle is over: no more emission, but particles live on
  EXPECT_FALSE(fx->IsEmitting());
  EXPECT_TRUE(fx->IsPlaying());
  StepSeconds(1.0);  // the first 30 have died
  EXPECT_EQ(fx->ParticleCount(), 10);
  StepSeconds(0.6);
  EXPECT_EQ(fx->ParticleCount(), 0);
  EXPECT_FALSE(fx->IsPlaying());
}

TEST_F(ParticleSystemTest, StopEndsEmissionAndStopWithClearEndsEverything) {
  SceneObject* o = Create("fx");
  auto* fx = o->AddComponent<ParticleSystem>();
  fx->rateOverTime = 20.0f;
  fx->startLifetime = 1.0f;
  StepSeconds(1.0);
  EXPECT_NEAR(fx->ParticleCount(), 20, 1);
  fx->Stop();
  const int atStop = fx->ParticleCount();
  StepSeconds(0.5);
  EXPECT_TRUE(fx->IsPlaying());
  EXPECT_LT(fx->ParticleCount(), atStop);
  StepSeconds(0.6);
  EXPECT_FALSE(fx->IsPlaying());

  fx->Play();
  StepSeconds(0.5);
  EXPECT_GT(fx->ParticleCount(), 0);
  fx->Stop(ParticleSystem::StopMode::StopEmittingAndClear);
  EXPECT_FALSE(fx->IsPlaying());
  EXPECT_EQ(fx->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, WaitsForPlayUnlessItPlaysOnAwakeAndRestartsWhenActivated) {
  ParticleSystem* fx = MakeBurst(false);
  StepFrames(5);
  EXPECT_FALSE(fx->IsPlaying());
  fx->Play();
  StepFrames(1);
  EXPECT_EQ(fx->ParticleCount(), 30);
  // A pooled effect is switched off and on again: it is cleared, then plays afresh if it plays on awake.
  fx->Owner().SetActive(false);
  EXPECT_FALSE(fx->IsPlaying());
  fx->playOnAwake = true;
  fx->Owner().SetActive(true);
  StepFrames(1);
  EXPECT_EQ(fx->ParticleCount(), 30);
}

TEST_F(ParticleSystemTest, LoopingRepeatsBurstsAndThePoolCapsTheCount) {
  SceneObject* o = Create("fx");
  auto* fx = o->AddComponent<ParticleSystem>();
  fx->maxParticles = 25;
  fx->rateOverTime = 0.0f;
  fx->duration = 0.5f;
  fx->bursts = {{0.0f, 10}};
  fx->startLifetime = 5.0f;
  StepSeconds(0.4);
  EXPECT_EQ(fx->ParticleCount(), 10);
  StepSeconds(0.5);  // a second cycle
  EXPECT_EQ(fx->ParticleCount(), 20);
  StepSeconds(1.0);  // two more cycles, but only 25 fit
  EXPECT_EQ(fx->ParticleCount(), 25);
  EXPECT_TRUE(fx->IsEmitting());
}

}  // namespace
}  // namespace ink::test
