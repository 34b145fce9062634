/*
 * Paints a theme's sky and cloud as cached pictures and assembles them into the scene behind a
 * level. The theme name picks a row of colours, and the view size sets the extent of the sky, the
 * places of the clouds and the reach of the snow. Prebake and Build get their pictures through the
 * same two functions, so a Prebake with the same theme and view size prepares the very pictures
 * that Build puts on its sprites. Scatter comes from ArtKit::Hash, so a theme looks the same on
 * each run.
 */
#include "art/BackdropArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/ArtCache.h"
#include "art/ArtKit.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VectorArt.h"
#include "scene/SortingLayers.h"

namespace ink {

namespace {

constexpr int kLayer = SortingLayers::kBackdrop;

// The name also goes into the cached pictures' names, so two rows with one name would share
// pictures.
struct Theme {
  const char* name;
  Color skyTop, skyBottom;
  Color hillFar, hillNear;
  Color cloud;
  Color glow;  // a soft sun low in the sky; alpha 0 for none
  bool snow;
};

const Theme kThemes[] = {
    {"meadow", {0.50f, 0.78f, 0.95f, 1}, {0.86f, 0.95f, 0.98f, 1}, {0.70f, 0.86f, 0.70f, 1}, {0.58f, 0.80f, 0.56f, 1},
     {1, 1, 1, 0.92f}, {1.0f, 0.98f, 0.85f, 0.0f}, false},
    {"dusk", {0.36f, 0.36f, 0.62f, 1}, {0.99f, 0.74f, 0.60f, 1}, {0.62f, 0.50f, 0.66f, 1}, {0.48f, 0.40f, 0.58f, 1},
     {1.0f, 0.86f, 0.84f, 0.75f}, {1.0f, 0.86f, 0.62f, 0.85f}, false},
    {"snow", {0.60f, 0.76f, 0.91f, 1}, {0.90f, 0.95f, 0.99f, 1}, {0.86f, 0.91f, 0.97f, 1}, {0.95f, 0.97f, 1.00f, 1},
     {1, 1, 1, 0.85f}, {1.0f, 1.0f, 1.0f, 0.0f}, true},
};

const Theme& FindTheme(const std::string& name) {
  for (const Theme& t : kThemes)
    if (name == t.name) return t;
  Log::Warning("BackdropArt: no theme '" + name + "'; drawing the meadow");
  return kThemes[0];
}

// A band of hills across `width`, its ridge around `ridge` above `base`.
std::vector<Vec2> Hills(float width, float base, float ridge, float height, float seed) {
  std::vector<Vec2> points;
  const int n = 48;
  for (int i = 0; i <= n; ++i) {
    const float x = -width * 0.5f + width * float(i) / float(n);
    // The three weights add up to 1, so the ridge stays within `height` of `ridge`. The waves run
    // on x in units: a wider view shows more hills, not stretched ones.
    const float y = ridge + height * (0.55f * std::sin(x * 0.55f + seed) + 0.3f * std::sin(x * 1.3f + seed * 2.1f) +
                                      0.15f * std::sin(x * 2.7f + seed * 0.7f));
    points.push_back({x, y});
  }
  // Down the right side and back along the base, which closes the band into a polygon.
  points.push_back({width * 0.5f, base});
  points.push_back({-width * 0.5f, base});
  return points;
}

void PaintSky(VectorArt& a, const Theme& t, Vec2 view) {
  const Vec2 size = view + Vec2{1.0f, 1.0f};  // a margin, so that no edge shows
  const Vec2 half = size * 0.5f;
  // The lower colour is reached before the bottom edge: with a view 10 high, half.y is 5.5 and the
  // gradient runs from 5.5 down to -2.2, where the hills take over.
  a.Rect({0, 0}, size, Paint::Vertical(half.y, t.skyTop, -half.y * 0.4f, t.skyBottom));
  // The theme's glow alpha is a switch here; the halo and the disc set alphas of their own.
  if (t.glow.a > 0.0f) {
    const Vec2 sun{view.x * 0.24f, view.y * 0.05f};  // low, just over the far hills
    a.Circle(sun, view.x * 0.45f, Paint::Radial(sun, view.x * 0.45f, ArtKit::WithAlpha(t.glow, 0.45f),
                                                ArtKit::WithAlpha(t.glow, 0.0f)));
    a.Circle(sun, 0.6f, ArtKit::WithAlpha(t.glow, 0.9f));
  }
  if (std::string(t.name) == "dusk")
    for (int i = 0; i < 18; ++i) {
      // Stars keep to the upper part of the sky. Each property uses its own second hash argument,
      // so place, size and brightness do not vary together.
      const Vec2 p{(ArtKit::Hash(i, 61) - 0.5f) * view.x, half.y - ArtKit::Hash(i, 62) * view.y * 0.35f};
      a.Circle(p, 0.025f + 0.03f * ArtKit::Hash(i, 63), Color{1, 1, 0.95f, 0.5f + 0.4f * ArtKit::Hash(i, 64)});
    }
  const float base = -half.y;
  // The far band goes first, so that the nearer, lower one overlaps it.
  a.Polygon(Hills(size.x, base, -view.y * 0.02f, 0.9f, 1.3f),
            Paint::Vertical(view.y * 0.03f, t.hillFar, -view.y * 0.3f, ArtKit::Shade(t.hillFar, 0.95f)));
  a.Polygon(Hills(size.x, base, -view.y * 0.16f, 0.7f, 4.1f),
            Paint::Vertical(-view.y * 0.11f, t.hillNear, -half.y, ArtKit::Shade(t.hillNear, 0.9f)));
}

// Painted opaque, so that overlapping puffs do not show through each other; the sprite's colour fades it.
void PaintCloud(VectorArt& a, Color tint) {
  const Color c = ArtKit::WithAlpha(tint, 1.0f);
  const Color shade = Color::Lerp(c, Color{0.80f, 0.85f, 0.95f, 1.0f}, 0.5f);
  // The bluish shapes are a little larger and lower than the pale ones painted over them, which
  // leaves a shaded rim under the cloud.
  a.RoundedRect({0.0f, -0.08f}, {2.1f, 0.5f}, 0.25f, shade);
  a.Circle({-0.55f, 0.05f}, 0.38f, shade);
  a.Circle({0.05f, 0.22f}, 0.52f, shade);
  a.Circle({0.62f, 0.02f}, 0.36f, shade);
  a.RoundedRect({0.0f, -0.02f}, {2.0f, 0.44f}, 0.22f, c);
  a.Circle({-0.55f, 0.1f}, 0.34f, c);
  a.Circle({0.05f, 0.28f}, 0.47f, c);
  a.Circle({0.62f, 0.07f}, 0.31f, c);
}

void AddSnow(SceneObject& backdrop, Vec2 view) {
  SceneObject* o = ArtKit::Child(backdrop, "Snow", {0.0f, view.y * 0.5f + 0.3f});
  o->transform().SetLocalRotation(180.0f);  // the cone emits along its +y: downwards
  auto* snow = o->AddComponent<ParticleSystem>();
  snow->sortingLayer = kLayer;
  snow->orderInLayer = 3;
  snow->shape = ParticleSystem::EmitShape::Cone;
  snow->coneAngle = 12.0f;
  snow->radius = view.x * 0.55f;
  snow->rateOverTime = 7.0f;
  snow->startSpeed = {0.6f, 1.1f};
  // Long enough for the slowest flakes to cross the view. For a view 10 high it is about 18
  // seconds, in which a flake at 0.6 falls 10.9 units; at 7 flakes a second about 127 are alive,
  // well below maxParticles.
  snow->startLifetime = view.y / 0.55f;
  snow->startSize = {0.06f, 0.14f};
  snow->startColor = Color{1, 1, 1, 0.85f};
  snow->maxParticles = 260;
  snow->looping = true;
  snow->duration = 5.0f;
  // Flakes already on their way when the level opens, rather than a first row falling from the top.
  snow->Play();
  // 30 simulated seconds in quarter-second steps, more than one lifetime for a view 10 high, so
  // the flakes already fill its whole height.
  for (int i = 0; i < 120; ++i) snow->Simulate(0.25f);
}

// At least one unit each way, so a zero or negative view still gives a sky with an area. Both
// Prebake and Build must go through this, or their picture names could differ.
Vec2 UsableView(Vec2 viewSize) { return {std::max(viewSize.x, 1.0f), std::max(viewSize.y, 1.0f)}; }

std::shared_ptr<const VectorArt> Sky(const Theme& theme, Vec2 view) {
  // Capturing by reference is fine: Get runs the painter, if at all, before it returns and does
  // not keep it.
  return ArtCache::Get(std::string("backdrop.") + theme.name + "." + ArtKit::Key(view),
                       [&](VectorArt& a) { PaintSky(a, theme, view); });
}

std::shared_ptr<const VectorArt> Cloud(const Theme& theme) {
  return ArtCache::Get(std::string("backdrop.cloud.") + theme.name, [&](VectorArt& a) { PaintCloud(a, theme.cloud); });
}

}  // namespace

void BackdropArt::Prebake(const std::string& themeName, Vec2 viewSize) {
  RenderSystem* render = RenderSystem::Current();
  // Without a render system there is nothing to prepare for, and Build still works, as it makes
  // the pictures itself.
  if (!render) return;
  const Theme& theme = FindTheme(themeName);
  render->Prebake(Sky(theme, UsableView(viewSize)));
  render->Prebake(Cloud(theme));
}

void BackdropArt::Build(const std::string& themeName, Vec2 viewSize) {
  const Theme& theme = FindTheme(themeName);
  const Vec2 view = UsableView(viewSize);
  SceneObject* backdrop = Engine::Instance().CreateObject("Backdrop");
  ArtKit::AddSprite(*ArtKit::Child(*backdrop, "Sky"), Sky(theme, view), kLayer, 0);

  const auto cloud = Cloud(theme);
  SceneObject* clouds = ArtKit::Child(*backdrop, "Clouds");
  AnimationClip drift = AnimationClip::Loop(40.0f);
  const int count = 4;
  for (int i = 0; i < count; ++i) {
    const std::string name = "Cloud" + std::to_string(i);
    // Even clouds hang on the left and odd ones on the right, each 0.17 of the view's height lower
    // than the one before, with a hashed offset so that the pattern does not show.
    const Vec2 at{(float(i % 2) - 0.5f) * view.x * 0.55f + (ArtKit::Hash(i, 70) - 0.5f) * 1.2f,
                  view.y * (0.40f - 0.17f * float(i)) + ArtKit::Hash(i, 71) * 0.6f};
    SceneObject* c = ArtKit::Child(*clouds, name, at);
    const float scale = 0.75f + 0.35f * ArtKit::Hash(i, 72);
    c->transform().SetLocalScale({scale, scale});
    // The picture is opaque, so the theme's cloud alpha is applied here.
    ArtKit::AddSprite(*c, cloud, kLayer, 1)->color = Color{1, 1, 1, theme.cloud.a};
    // A slow drift to one side and back.
    const float reach = 0.5f + 0.4f * ArtKit::Hash(i, 73);
    const float dir = i % 2 == 0 ? 1.0f : -1.0f;
    // The path starts below the backdrop, which carries the animator, so it must match the object
    // names above. The keys are whole local positions, not offsets, and the last equals the first,
    // so the loop has no jump.
    drift.Position("Clouds/" + name, {{0.0f, at},
                                      {20.0f, at + Vec2{dir * reach, 0.0f}, Ease::InOut},
                                      {40.0f, at, Ease::InOut}});
  }
  backdrop->AddComponent<Animator>()->AddState("Drift", std::move(drift));
  if (theme.snow) AddSnow(*backdrop, view);
}

}  // namespace ink
