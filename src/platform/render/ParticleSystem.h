#pragma once

#include <memory>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"
#include "platform/render/Curve.h"
#include "platform/render/Gradient.h"
#include "platform/render/Graphic.h"

namespace ink {

class VectorArt;
struct Sprite;

// CPU particles in a fixed pool. The simulation runs in the every-frame hook on game time, with or without a
// renderer, so IsPlaying() reads the same in a headless run as on screen; starting values come from the engine's
// random generator, so a seed replays the same effect.
//
//   auto* fx = obj->AddComponent<ParticleSystem>();
//   fx->looping = false; fx->rateOverTime = 0; fx->bursts = {{0.0f, 60}};
//   fx->startSpeed = {2, 5}; fx->gravity = {0, -4}; fx->colorOverLifetime = Gradient(kGold, Color::Clear());
class ParticleSystem : public Graphic {
 public:
  struct Range {
    float min = 0.0f;
    float max = 0.0f;
    constexpr Range() = default;
    constexpr Range(float v) : min(v), max(v) {}  // NOLINT: one number reads as a fixed value
    constexpr Range(float lo, float hi) : min(lo), max(hi) {}
  };
  struct ColorRange {
    Color a = Color::White();
    Color b = Color::White();
    constexpr ColorRange() = default;
    constexpr ColorRange(Color c) : a(c), b(c) {}  // NOLINT
    constexpr ColorRange(Color lo, Color hi) : a(lo), b(hi) {}
  };
  struct Burst {
    float time = 0.0f;  // seconds into each cycle
    int count = 1;
  };
  enum class Space { Local, World };
  enum class EmitShape { Circle, Cone };
  enum class StopMode { StopEmitting, StopEmittingAndClear };

  // Main.
  float duration = 1.0f;  // seconds of one emission cycle
  bool looping = true;
  bool playOnAwake = true;
  int maxParticles = 100;  // the pool's size; particles beyond it are not emitted
  Range startLifetime{1.0f};
  Range startSpeed{2.0f};   // world units per second
  Range startSize{0.2f};    // diameter, world units
  ColorRange startColor;
  Vec2 gravity{};           // world units per second squared
  float drag = 0.0f;        // share of speed lost per second, for bursts that slow down
  Space simulationSpace = Space::Local;
  // Emission.
  float rateOverTime = 10.0f;  // particles per second
  std::vector<Burst> bursts;
  // Shape: a circle emits outwards from inside `radius`; a cone emits up its local +y within `coneAngle`.
  EmitShape shape = EmitShape::Cone;
  float radius = 0.0f;
  float coneAngle = 25.0f;  // degrees either side
  // Over lifetime (0 at birth, 1 at death): multiply the start colour and size.
  Gradient colorOverLifetime;
  Curve sizeOverLifetime;
  // Drawn as soft dots unless art is given.
  std::shared_ptr<const VectorArt> art;

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& other);

  void Play();
  void Stop(StopMode mode = StopMode::StopEmitting);
  void Clear();
  // Emits `count` particles now, whether playing or not.
  void Emit(int count);
  // True from Play until emission has ended and the last particle has died.
  bool IsPlaying() const { return emitting_ || alive_ > 0; }
  bool IsEmitting() const { return emitting_; }
  int ParticleCount() const { return alive_; }
  float Time() const { return time_; }  // seconds into the current cycle

  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void Draw(Renderer& renderer) override;
  bool DrawsThroughBatch() const override { return true; }
  // Advances by `dt` seconds; the every-frame hook calls it with the frame's game time.
  void Simulate(float dt);

 private:
  struct Particle {
    Vec2 position;  // in the simulation space
    Vec2 velocity;
    float age;
    float lifetime;
    float size;
    Color color;
  };
  void EnsurePool();
  void EmitOne();

  std::vector<Particle> pool_;  // the first alive_ entries are alive
  int alive_ = 0;
  bool emitting_ = false;
  float time_ = 0.0f;
  float emitDebt_ = 0.0f;       // fractional particles owed by the rate
  size_t nextBurst_ = 0;
  const VectorArt* bakedArt_ = nullptr;  // the art whose sprite is bakedSprite_, on renderer bakedOn_
  const Sprite* bakedSprite_ = nullptr;
  uint64_t bakedOn_ = 0;
};

}  // namespace ink
