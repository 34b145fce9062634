/*
 * Sets up a one-shot particle effect on the given object: a cloud with stars for a dog, a splash
 * of drops otherwise. The Paint functions draw the particle pictures, which ArtCache supplies
 * under a key. Burst makes a system that fires once, and Build then gives it its picture, motion
 * and fade.
 */
#include "art/PuffArt.h"

#include "art/ArtCache.h"
#include "art/ArtKit.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/VectorArt.h"
#include "scene/SortingLayers.h"

namespace ink {

namespace {

constexpr Color kLine = ArtKit::kOutline;

void PaintPuff(VectorArt& a) {
  // No outline: overlapping puffs melt into one cloud.
  a.Circle({0, 0}, 0.5f, Paint::Vertical(0.35f, Color{1, 1, 1, 1}, -0.5f, Color{0.80f, 0.82f, 0.89f, 1}));
  a.Circle({-0.06f, 0.07f}, 0.38f, Paint::Radial({-0.12f, 0.14f}, 0.38f, Color{1, 1, 1, 1}, Color{0.95f, 0.96f, 0.98f, 1}));
}

void PaintStar(VectorArt& a) {
  a.Polygon(ArtKit::Star({0, 0}, 0.5f, 0.24f, 5), Paint::Vertical(0.5f, Color{1.0f, 0.95f, 0.5f, 1}, -0.45f,
                                                                  Color{1.0f, 0.72f, 0.14f, 1}))
      .Outline(kLine, 0.09f);
}

void PaintDrop(VectorArt& a) {
  a.Circle({0, 0}, 0.5f, Paint::Vertical(0.5f, Color{0.80f, 0.95f, 1.0f, 1}, -0.5f, Color{0.30f, 0.66f, 0.95f, 1}))
      .Outline(Color{0.14f, 0.40f, 0.72f, 1}, 0.1f);
  a.Circle({-0.15f, 0.16f}, 0.13f, Color{1, 1, 1, 0.9f});
}

// With a zero rate and no looping, the single burst at time 0 is the whole emission, and the
// particle cap equals its count. The caller must still set the art, shape, speeds and lifetimes.
ParticleSystem* Burst(SceneObject& o, int count, int order) {
  auto* fx = o.AddComponent<ParticleSystem>();
  fx->sortingLayer = SortingLayers::kEffects;
  fx->orderInLayer = order;
  fx->playOnAwake = true;
  fx->looping = false;
  fx->rateOverTime = 0.0f;
  fx->bursts = {{0.0f, count}};
  fx->maxParticles = count;
  return fx;
}

}  // namespace

void PuffArt::Build(SceneObject& vfx, bool isDog) {
  if (isDog) {
    // These statics are initialised on the first pass through this branch, so the dog pictures are
    // requested once and only if a dog puff is built.
    static const auto puff = ArtCache::Get("puff.cloud", PaintPuff);
    static const auto star = ArtCache::Get("puff.star", PaintStar);
    ParticleSystem* cloud = Burst(vfx, 14, 0);
    cloud->art = puff;
    // Slightly longer than the longest particle lifetime, 0.85 s; the other two systems keep the
    // same margin of 0.05 s.
    cloud->duration = 0.9f;
    cloud->shape = ParticleSystem::EmitShape::Circle;
    cloud->radius = 0.35f;
    // The wide speed range spreads the puffs through the cloud, and the strong drag soon slows
    // them.
    cloud->startSpeed = {0.3f, 2.6f};
    cloud->drag = 4.0f;
    cloud->startLifetime = {0.55f, 0.85f};
    cloud->startSize = {0.38f, 0.62f};
    cloud->startColor = {Color{1, 1, 1, 1}, Color{0.86f, 0.87f, 0.92f, 1}};
    // Upward, so the cloud drifts up as it fades, while the stars and drops are pulled down.
    cloud->gravity = {0.0f, 0.8f};
    cloud->sizeOverLifetime = Curve({{0.0f, 0.5f}, {0.25f, 1.1f}, {1.0f, 0.7f}});
    cloud->colorOverLifetime = Gradient({{0.0f, Color::White()}}, {{0.0f, 1.0f}, {0.6f, 0.9f}, {1.0f, 0.0f}});

    // The stars get their own object and a higher order, which draws them over the cloud.
    SceneObject* stars = ArtKit::Child(vfx, "Stars");
    ParticleSystem* sparkle = Burst(*stars, 6, 1);
    sparkle->art = star;
    sparkle->duration = 1.0f;
    sparkle->shape = ParticleSystem::EmitShape::Circle;
    sparkle->radius = 0.2f;
    sparkle->startSpeed = {2.4f, 3.6f};
    sparkle->drag = 2.0f;
    sparkle->startLifetime = {0.7f, 0.95f};
    sparkle->startSize = {0.22f, 0.3f};
    sparkle->gravity = {0.0f, -2.5f};
    sparkle->sizeOverLifetime = Curve({{0.0f, 0.6f}, {0.2f, 1.15f}, {1.0f, 0.5f}});
    sparkle->colorOverLifetime = Gradient({{0.0f, Color::White()}}, {{0.0f, 1.0f}, {0.7f, 1.0f}, {1.0f, 0.0f}});
    return;
  }
  static const auto drop = ArtCache::Get("puff.drop", PaintDrop);
  ParticleSystem* splash = Burst(vfx, 12, 0);
  splash->art = drop;
  splash->duration = 0.7f;
  splash->shape = ParticleSystem::EmitShape::Cone;
  splash->coneAngle = 40.0f;
  splash->radius = 0.12f;
  splash->startSpeed = {2.2f, 4.2f};
  splash->startLifetime = {0.45f, 0.65f};
  splash->startSize = {0.08f, 0.16f};
  // Strong gravity and no drag set here make the drops arc and fall within their short lives.
  splash->gravity = {0.0f, -12.0f};
  splash->sizeOverLifetime = Curve({{0.0f, 1.0f}, {1.0f, 0.6f}});
  splash->colorOverLifetime = Gradient({{0.0f, Color::White()}}, {{0.0f, 1.0f}, {0.75f, 1.0f}, {1.0f, 0.0f}});
}

}  // namespace ink
