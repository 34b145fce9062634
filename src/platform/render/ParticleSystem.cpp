/*
 * Simulates an emitter's particles on the CPU and draws them as circles or as copies of one baked
 * sprite. Play starts an emission cycle; each OnUpdate then runs Simulate, which ages and moves
 * the living particles before emitting new ones through Emit and EmitOne, and Draw reads the
 * result without changing any particle. They share `pool_`, whose first `alive_` entries are the
 * living, so a birth appends and a death fills its gap with the last entry. Stopping emission lets
 * living particles finish, unless a clear is asked for.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Random.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Geometry.h"
#include "platform/render/Renderer.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteBaker.h"
#include "platform/render/VectorArt.h"

namespace ink {

namespace {
constexpr float kPi = 3.14159265358979f;

// A fixed range draws no random number, so giving it two different ends shifts the random sequence
// for everything picked after it.
float Pick(ParticleSystem::Range r) { return r.min == r.max ? r.min : Random::Range(r.min, r.max); }

Color Pick(const ParticleSystem::ColorRange& r) { return r.a == r.b ? r.a : Color::Lerp(r.a, r.b, Random::Value()); }

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
}  // namespace

// Copies the settings only: the copy starts with no pool, no living particles and emission off,
// and shares `art`. A new setting has to be added to this list to survive copying.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Graphic(other),
      duration(other.duration),
      looping(other.looping),
      playOnAwake(other.playOnAwake),
      maxParticles(other.maxParticles),
      startLifetime(other.startLifetime),
      startSpeed(other.startSpeed),
      startSize(other.startSize),
      startColor(other.startColor),
      gravity(other.gravity),
      drag(other.drag),
      simulationSpace(other.simulationSpace),
      rateOverTime(other.rateOverTime),
      bursts(other.bursts),
      shape(other.shape),
      radius(other.radius),
      coneAngle(other.coneAngle),
      colorOverLifetime(other.colorOverLifetime),
      sizeOverLifetime(other.sizeOverLifetime),
      art(other.art) {}

void ParticleSystem::EnsurePool() {
  const size_t size = static_cast<size_t>(std::max(0, maxParticles));
  if (pool_.size() == size) return;
  // Resizes only when maxParticles has changed; shrinking drops the living particles past the new
  // end, and a negative maximum counts as 0.
  pool_.resize(size);
  alive_ = std::min(alive_, static_cast<int>(size));
}

void ParticleSystem::OnEnable() {
  Graphic::OnEnable();
  EnsurePool();
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  // An effect switched off is gone; switched on again it starts afresh (when it plays on awake).
  Stop(StopMode::StopEmittingAndClear);
  Graphic::OnDisable();
}

void ParticleSystem::Play() {
  // Playing while already emitting changes nothing; after emission has ended, a new cycle starts
  // beside any particles still alive.
  if (emitting_) return;
  EnsurePool();
  emitting_ = true;
  time_ = 0.0f;
  emitDebt_ = 0.0f;
  // Simulate walks the bursts with this index and stops at the first one not yet due, so they must
  // be in time order.
  nextBurst_ = 0;
  // An insertion sort keeps equal times in their order like std::stable_sort, without its scratch buffer from
  // the heap: pooled effects play on every hit, and a system has a handful of bursts.
  for (size_t i = 1; i < bursts.size(); ++i)
    for (size_t j = i; j > 0 && bursts[j].time < bursts[j - 1].time; --j) std::swap(bursts[j], bursts[j - 1]);
}

void ParticleSystem::Stop(StopMode mode) {
  emitting_ = false;
  if (mode == StopMode::StopEmittingAndClear) Clear();
}

void ParticleSystem::Clear() { alive_ = 0; }

void ParticleSystem::Emit(int count) {
  EnsurePool();
  for (int i = 0; i < count && alive_ < static_cast<int>(pool_.size()); ++i) EmitOne();
}

void ParticleSystem::EmitOne() {
  // Needs a free entry, which Emit checks first. The random draws below run in a fixed order;
  // reordering them changes what a seed replays.
  Particle& p = pool_[static_cast<size_t>(alive_++)];
  Vec2 position, direction;
  if (shape == EmitShape::Circle) {
    const Vec2 inside = Random::InsideUnitCircle();
    position = inside * radius;
    direction = inside.Normalized();
    // The exact centre has no outward direction, so one is picked at random. With a radius of 0
    // particles still spread, as the direction is taken before scaling.
    if (direction.SqrLength() == 0.0f) {
      const float a = Random::Range(0.0f, 2.0f * kPi);
      direction = {std::cos(a), std::sin(a)};
    }
  } else {
    // 90 degrees is local +y, so a coneAngle of 25 gives directions from 65 to 115 degrees.
    const float a = (90.0f + Random::Range(-coneAngle, coneAngle)) * kPi / 180.0f;
    direction = {std::cos(a), std::sin(a)};
    position = {Random::Range(-radius, radius), 0.0f};
  }
  const float speed = Pick(startSpeed);
  p.velocity = direction * speed;
  p.position = position;
  if (simulationSpace == Space::World) {
    const Affine2 toWorld = transform().LocalToWorld();
    p.position = toWorld.Apply(position);
    // Normalised again after the transform, so the emitter's scale moves the birth place but
    // leaves the speed in world units.
    p.velocity = toWorld.ApplyVector(direction).Normalized() * speed;
  }
  p.age = 0.0f;
  // The floor keeps age / lifetime in Draw from dividing by zero.
  p.lifetime = std::max(Pick(startLifetime), 1e-3f);
  p.size = Pick(startSize);
  p.color = Pick(startColor);
}

void ParticleSystem::OnUpdate() { Simulate(Time::DeltaTime()); }

void ParticleSystem::Simulate(float dt) {
  if (dt <= 0.0f) return;
  EnsurePool();
  // Age and move; the dead swap with the last alive one, so the pool stays packed without allocating.
  Vec2 g = gravity;
  if (simulationSpace == Space::Local) {
    // Gravity pulls down the world, whatever the emitter's rotation.
    const Affine2 toLocal = transform().LocalToWorld().Inverse();
    // The inverse undoes scale too: under a scale of 2, gravity (0, -4) becomes (0, -2) locally
    // and is drawn as 4 again.
    g = toLocal.ApplyVector(gravity);
  }
  // Stays above 0 however long the frame, so drag cannot reverse a particle: drag 2 over 0.5 s
  // halves the speed.
  const float damping = drag > 0.0f ? 1.0f / (1.0f + drag * dt) : 1.0f;
  for (int i = 0; i < alive_;) {
    Particle& p = pool_[static_cast<size_t>(i)];
    p.age += dt;
    if (p.age >= p.lifetime) {
      // `i` stays put, so the particle moved in here is still aged and moved this frame.
      p = pool_[static_cast<size_t>(--alive_)];
      continue;
    }
    p.velocity = (p.velocity + g * dt) * damping;
    p.position += p.velocity * dt;
    ++i;
  }

  // Living particles have already moved, so they finish after emission stops, and those born below
  // stay at age 0 until the next call.
  if (!emitting_) return;
  const float cycle = std::max(duration, 1e-3f);
  float remaining = dt;
  // A long frame may cross the end of a cycle: emit what each cycle owes, in order.
  while (remaining > 0.0f && emitting_) {
    // Stops at the cycle's end: with a cycle of 1 s, time 0.8 and a frame of 0.5, the steps are
    // 0.2 and then 0.3 into the next cycle.
    const float step = std::min(remaining, cycle - time_);
    const float end = time_ + step;
    while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end) Emit(bursts[nextBurst_++].count);
    emitDebt_ += rateOverTime * step;
    // Whole particles only; the fraction carries over. At 10 per second and 0.04 s frames the debt
    // runs 0.4, 0.8, 1.2, so the third frame emits one and keeps 0.2. Particles refused by a full
    // pool are not owed later.
    const int due = static_cast<int>(emitDebt_);
    emitDebt_ -= float(due);
    Emit(due);
    time_ = end;
    remaining -= step;
    // The small margin lets a sum rounded just under the cycle's length still end it.
    if (time_ >= cycle - 1e-6f) {
      if (looping) {
        time_ = 0.0f;
        nextBurst_ = 0;
      } else {
        time_ = cycle;
        emitting_ = false;
      }
    }
  }
}

void ParticleSystem::Draw(Renderer& renderer) {
  if (alive_ == 0) return;
  Camera* camera = Camera::Main();
  if (!camera) return;
  const Affine2 toScreen = simulationSpace == Space::World
                               ? camera->WorldToScreenMatrix()
                               : camera->WorldToScreenMatrix() * transform().LocalToWorld();
  // The root of the determinant's size is one scale for both axes, unaffected by rotation or
  // mirroring.
  const float scale = std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
  const Sprite* sprite = nullptr;
  if (art) {
    // The sprite belongs to one renderer, so a new renderer or other art means asking for it
    // again.
    if (bakedOn_ != renderer.Serial() || bakedArt_ != art.get()) {
      bakedSprite_ = renderer.Sprites().Get(*art);
      bakedArt_ = art.get();
      bakedOn_ = renderer.Serial();
    }
    sprite = bakedSprite_;
  }
  Geometry& g = renderer.Batch(sprite ? sprite->texture : nullptr);
  for (int i = 0; i < alive_; ++i) {
    const Particle& p = pool_[static_cast<size_t>(i)];
    const float t = p.age / p.lifetime;
    const Color c = Multiply(p.color, colorOverLifetime.Evaluate(t));
    const float size = p.size * sizeOverLifetime.Evaluate(t);
    if (c.a <= 0.0f || size <= 0.0f) continue;
    const Vec2 centre = toScreen.Apply(p.position);
    const float half = size * 0.5f * scale;
    if (!sprite) {
      g.FillCircle(centre, half, Renderer::ToSdl(c));
      continue;
    }
    // A sprite particle is the picture scaled to the particle's size across its larger side.
    const Vec2 world = sprite->WorldSize();
    // A sprite of 2 by 1 with half = 10 gives k = 5 and half extents of 10 by 5.
    const float k = half / std::max(std::max(world.x, world.y), 1e-6f);
    const Vec2 e{world.x * k, world.y * k};
    const float u0 = float(sprite->rect.x) / float(sprite->textureWidth);
    const float u1 = float(sprite->rect.x + sprite->rect.w) / float(sprite->textureWidth);
    const float v0 = float(sprite->rect.y) / float(sprite->textureHeight);
    const float v1 = float(sprite->rect.y + sprite->rect.h) / float(sprite->textureHeight);
    // Offsets are along the screen's axes, so sprites stay upright when the emitter turns.
    const Vec2 corners[4] = {centre + Vec2{-e.x, e.y}, centre + Vec2{e.x, e.y}, centre + Vec2{e.x, -e.y},
                             centre + Vec2{-e.x, -e.y}};
    const Vec2 uvs[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    g.TexturedQuad(corners, uvs, Renderer::ToSdl(c));
  }
}

}  // namespace ink
