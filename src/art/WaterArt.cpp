/*
 * Draws a pool of water from two parts: a painted body picture and two rows of ellipses that bob
 * at its top edge. Build adds the body first, then sets the wavelets on the same SurfaceY height
 * at which the body was cut off, so that the two meet. Each wavelet puts its own scale keys into
 * one shared looping clip, and the finished clip goes to an animator on the water object, which
 * reaches the wavelets by name.
 */
#include "art/WaterArt.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/ArtCache.h"
#include "art/ArtKit.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VectorArt.h"
#include "scene/SortingLayers.h"

namespace ink {

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr int kLayer = SortingLayers::kWater;
constexpr Color kSurface{0.47f, 0.80f, 0.96f, 0.93f};
constexpr Color kDeep{0.12f, 0.38f, 0.72f, 0.95f};
constexpr Color kCrest{0.66f, 0.90f, 1.0f, 1.0f};
constexpr Color kBackCrest{0.40f, 0.72f, 0.93f, 0.93f};
constexpr Color kEdge{0.10f, 0.28f, 0.55f, 1.0f};
constexpr float kCrestHeight = 0.2f;

// The body stops where the wavelets begin, so that they make its top edge.
float SurfaceY(Vec2 size) { return size.y * 0.5f - std::min(kCrestHeight * 0.5f, size.y * 0.2f); }

void PaintBody(VectorArt& a, Vec2 size) {
  const float top = SurfaceY(size);
  const float bottom = -size.y * 0.5f;
  const Vec2 centre{0.0f, (top + bottom) * 0.5f};
  const Vec2 box{size.x, top - bottom};
  a.RoundedRect(centre, box, std::min(0.12f, box.y * 0.3f), Paint::Vertical(top, kSurface, bottom, kDeep))
      .Outline(kEdge, 0.04f);
  // Light streaks and a few bubbles, scattered the same way every time for this size.
  const int streaks = std::max(1, static_cast<int>(size.x * box.y / 1.2f));
  for (int i = 0; i < streaks; ++i) {
    const float len = 0.2f + 0.3f * ArtKit::Hash(i, 1);
    // The range shrinks by the streak's own length plus a margin of 0.2; in a pool too narrow for
    // that it is clamped to zero and the streak sits in the middle.
    const float x = (ArtKit::Hash(i, 2) - 0.5f) * std::max(0.0f, size.x - len - 0.2f);
    const float y = bottom + 0.12f + ArtKit::Hash(i, 3) * std::max(0.0f, box.y - 0.3f);
    a.Capsule({x - len * 0.5f, y}, {x + len * 0.5f, y}, 0.018f, Color{1, 1, 1, 0.22f});
  }
  const int bubbles = std::max(1, static_cast<int>(size.x * box.y / 1.5f));
  for (int i = 0; i < bubbles; ++i) {
    const float r = 0.03f + 0.035f * ArtKit::Hash(i, 4);
    const float x = (ArtKit::Hash(i, 5) - 0.5f) * std::max(0.0f, size.x - 0.3f);
    const float y = bottom + 0.15f + ArtKit::Hash(i, 6) * std::max(0.0f, box.y - 0.35f);
    a.Path(ArtKit::EllipseArc({x, y}, {r, r}, 0.0f, 360.0f, 16), 0.018f, Color{1, 1, 1, 0.4f}, true);
    a.Circle({x - r * 0.3f, y + r * 0.3f}, r * 0.25f, Color{1, 1, 1, 0.5f});
  }
}

}  // namespace

void WaterArt::Build(SceneObject& water, Vec2 size) {
  if (size.x <= 0.0f || size.y <= 0.0f) {
    Log::Warning("WaterArt: a pool of size " + ArtKit::Key(size) + " (hundredths) has nothing to draw");
    return;
  }
  // One picture per pool size: a gradient scaled up would blur its edges.
  const auto body = ArtCache::Get("water.body." + ArtKit::Key(size), [&](VectorArt& a) { PaintBody(a, size); });
  // Order 1 lies between the back wavelets at 0 and the front ones at 2, with their glints at 3.
  ArtKit::AddSprite(*ArtKit::Child(water, "Body"), body, kLayer, 1);

  const float surface = SurfaceY(size);
  const float height = std::min(kCrestHeight, size.y * 0.4f);
  // The pool is split into steps near 0.7 wide and each wavelet is 1.3 steps wide, so neighbours
  // overlap. For a width of 4, 4 / 0.7 rounds to 6 steps of 0.667, which makes a wavelet 0.867
  // wide and gives count as 5 + 1 = 6.
  const float width = std::clamp(size.x / std::max(1.0f, std::round(size.x / 0.7f)), 0.2f, 0.9f) * 1.3f;
  const int count = std::max(1, static_cast<int>(std::lround((size.x - width) / (width / 1.3f))) + 1);
  SceneObject* waves = ArtKit::Child(water, "Waves", {0.0f, surface});
  const float d = 2.2f;
  AnimationClip clip = AnimationClip::Loop(d);
  for (int row = 0; row < 2; ++row) {
    const bool front = row == 1;
    // The back row sits between the front wavelets and rises as they fall.
    const int n = front ? count : std::max(1, count - 1);
    for (int i = 0; i < n; ++i) {
      // A lone wavelet goes in the middle, which also avoids dividing by n - 1 = 0.
      const float f = n == 1 ? 0.5f : float(i) / float(n - 1);
      const float inset = front ? width * 0.5f : width;
      const float x = -size.x * 0.5f + inset + (size.x - 2.0f * inset) * f;
      const std::string name = (front ? "Front" : "Back") + std::to_string(i);
      SceneObject* crest = ArtKit::Child(*waves, name, {x, front ? 0.0f : height * 0.3f});
      ShapeRenderer* r = ArtKit::AddShape(*crest, kLayer, front ? 2 : 0);
      r->SetEllipse({front ? width : width * 0.9f, height}).SetColor(front ? kCrest : kBackCrest);
      if (front) {
        // A glint on each wavelet's shoulder.
        ShapeRenderer* glint = ArtKit::AddShape(*crest, kLayer, 3);
        glint->SetEllipse({width * 0.32f, height * 0.18f}).SetColor(Color{1, 1, 1, 0.75f});
        glint->offset = {-width * 0.12f, height * 0.24f};
      }
      std::vector<Keyframe<Vec2>> keys;
      for (int k = 0; k <= 8; ++k) {
        // Keys 0 and 8 are a full turn apart, so the loop closes without a jump. The 0.17 of a
        // turn per index makes the crests run along the row, and the height scale swings by 0.4
        // around 0.85, so it stays between 0.45 and 1.25.
        const float phase = 2.0f * kPi * (float(k) / 8.0f + float(i) * 0.17f + (front ? 0.0f : 0.5f));
        keys.push_back({d * float(k) / 8.0f, {1.0f, 0.85f + 0.4f * std::sin(phase)}, Ease::InOut});
      }
      // This path repeats the names of the children made above; if one is renamed, the other must
      // follow.
      clip.Scale("Waves/" + name, std::move(keys));
    }
  }
  water.AddComponent<Animator>()->AddState("Waves", std::move(clip));
}

}  // namespace ink
