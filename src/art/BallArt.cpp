/*
 * Paints the spiked ball from its radius alone and hangs it on the ball as a child sprite. The
 * parts are laid from back to front: spikes, then the core over their roots, then the highlight
 * and the face. Nearly all measures are shares of the radius or the core, so balls of different
 * sizes keep the same look.
 */
#include "art/BallArt.h"

#include <algorithm>
#include <cmath>

#include "art/ArtCache.h"
#include "art/ArtKit.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VectorArt.h"
#include "scene/SortingLayers.h"

namespace ink {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr Color kLine = ArtKit::kOutline;

void PaintBall(VectorArt& a, float radius) {
  const float core = radius * 0.7f;
  const float line = std::clamp(radius * 0.08f, 0.03f, 0.06f);
  // About one spike per 0.3 units of circumference, within 8 to 16: a radius of 0.5 gives 3.14 /
  // 0.3, which rounds to 10.
  const int spikes = std::clamp(static_cast<int>(std::lround(2.0f * kPi * radius / 0.3f)), 8, 16);
  for (int i = 0; i < spikes; ++i) {
    const float a0 = 2.0f * kPi * float(i) / float(spikes) + kPi * 0.5f;
    const Vec2 dir{std::cos(a0), std::sin(a0)};
    const Vec2 side{-dir.y, dir.x};
    // Three quarters of a spike's share of the core's edge, so that gaps remain between
    // neighbours; the second limit keeps spikes from getting too wide for their length.
    const float base = std::min(0.75f * 2.0f * kPi * core / float(spikes), radius * 0.42f);
    // The root lies inside the core, which is painted later and hides the spike's flat end.
    const Vec2 root = dir * (core * 0.92f);
    // Pulled in by half a line to leave room for the outline within the radius.
    const Vec2 tip = dir * (radius - line * 0.5f);
    a.Polygon({root + side * base * 0.5f, tip, root - side * base * 0.5f},
              Paint::Linear(root + side * base * 0.5f, Color{0.97f, 0.97f, 1.0f, 1}, root - side * base * 0.5f,
                            Color{0.66f, 0.68f, 0.76f, 1}))
        .Outline(kLine, std::min(line, 0.035f));
  }
  a.Circle({0, 0}, core, Paint::Radial({-core * 0.35f, core * 0.4f}, core * 1.4f, Color{0.62f, 0.36f, 0.58f, 1},
                                       Color{0.22f, 0.10f, 0.22f, 1}))
      .Outline(kLine, line);
  a.Ellipse({-core * 0.42f, core * 0.5f}, {core * 0.22f, core * 0.12f}, Color{1, 1, 1, 0.45f}, 35.0f);
  // A mean face.
  for (float s : {-1.0f, 1.0f}) {
    const Vec2 e{s * core * 0.36f, core * 0.02f};
    a.Ellipse(e, {core * 0.2f, core * 0.22f}, Color{1.0f, 0.96f, 0.90f, 1}).Outline(kLine, line * 0.6f);
    // -s moves both pupils towards the middle, for a cross-eyed glare.
    a.Circle(e + Vec2{-s * core * 0.05f, -core * 0.04f}, core * 0.1f, Color{0.85f, 0.10f, 0.12f, 1});
    a.Circle(e + Vec2{-s * core * 0.05f, -core * 0.04f}, core * 0.045f, Color{0.1f, 0.02f, 0.04f, 1});
    // The brow slopes down to the middle and hides the top of the eye.
    a.Polygon({e + Vec2{s * core * 0.3f, core * 0.3f}, e + Vec2{-s * core * 0.3f, core * 0.08f},
               e + Vec2{-s * core * 0.3f, core * 0.22f}, e + Vec2{s * core * 0.3f, core * 0.42f}},
              Color{0.22f, 0.10f, 0.22f, 1});
    a.Path({e + Vec2{s * core * 0.28f, core * 0.24f}, e + Vec2{-s * core * 0.28f, core * 0.08f}}, line * 1.4f, kLine);
  }
  a.Path(ArtKit::Curve({-core * 0.3f, -core * 0.5f}, {0.0f, -core * 0.36f}, {core * 0.3f, -core * 0.5f}, 8),
         line * 1.2f, kLine);
}

}  // namespace

void BallArt::Build(SceneObject& ball, float radius) {
  // Checked before the cache is asked, so no empty picture is stored.
  if (radius <= 0.0f) {
    Log::Warning("BallArt: a ball of radius " + ArtKit::Key(radius) + " (hundredths) has nothing to draw");
    return;
  }
  // One picture per radius in hundredths, shared by balls of that size.
  const auto art = ArtCache::Get("ball." + ArtKit::Key(radius), [&](VectorArt& a) { PaintBall(a, radius); });
  ArtKit::AddSprite(*ArtKit::Child(ball, "Art"), art, SortingLayers::kProps, 1);
}

}  // namespace ink
