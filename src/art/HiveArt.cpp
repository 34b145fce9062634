#include "art/HiveArt.h"

#include "art/ArtCache.h"
#include "art/ArtKit.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VectorArt.h"
#include "scene/SortingLayers.h"

namespace ink {

namespace {

constexpr Color kLine = ArtKit::kOutline;
constexpr Color kStraw{0.98f, 0.76f, 0.30f, 1.0f};
constexpr Color kStrawDark{0.86f, 0.54f, 0.16f, 1.0f};
constexpr Color kHoney{1.0f, 0.66f, 0.10f, 1.0f};
constexpr Color kTwig{0.50f, 0.33f, 0.20f, 1.0f};
constexpr Color kLeaf{0.48f, 0.76f, 0.32f, 1.0f};
constexpr Vec2 kPivot{0.0f, 0.78f};  // where the hive hangs from its twig, relative to its centre

// Art space: the hive's centre at (0, -kPivot.y), so that the picture turns about the twig.
void PaintHive(VectorArt& a) {
  const float y0 = -kPivot.y;
  auto at = [&](float x, float y) { return Vec2{x, y0 + y}; };
  // Twig and a leaf above the hive.
  a.Capsule(at(-0.42f, 0.80f), at(0.46f, 0.86f), 0.05f, kTwig).Outline(kLine, 0.035f);
  a.Ellipse(at(0.30f, 0.95f), {0.13f, 0.06f}, kLeaf, 25.0f).Outline(kLine, 0.03f);
  a.Path({at(0.20f, 0.90f), at(0.38f, 0.99f)}, 0.015f, ArtKit::Shade(kLeaf, 0.7f));
  a.Capsule(at(0.0f, 0.82f), at(0.0f, 0.60f), 0.05f, kTwig).Outline(kLine, 0.035f);
  // Rings from the bottom up, so each ring's lower edge laps over the one below.
  struct Ring {
    float y, width, height;
  };
  const Ring rings[] = {{-0.58f, 0.62f, 0.26f}, {-0.37f, 1.02f, 0.32f}, {-0.11f, 1.24f, 0.34f},
                        {0.15f, 1.20f, 0.32f},  {0.38f, 0.96f, 0.30f},  {0.58f, 0.58f, 0.24f}};
  for (int i = 0; i < 6; ++i) {
    const Ring& r = rings[i];
    a.RoundedRect(at(0.0f, r.y), {r.width, r.height}, r.height * 0.5f,
                  Paint::Vertical(y0 + r.y + r.height * 0.5f, ArtKit::Shade(kStraw, 1.1f), y0 + r.y - r.height * 0.5f,
                                  kStrawDark))
        .Outline(kLine, 0.04f);
    // Straw texture: a few short strokes along the ring.
    const int marks = static_cast<int>(r.width / 0.22f);
    for (int m = 0; m < marks; ++m) {
      const float x = -r.width * 0.5f + r.height * 0.5f + (r.width - r.height) * (float(m) + 0.5f) / float(marks);
      a.Path({at(x - 0.03f, r.y - 0.04f), at(x + 0.03f, r.y + 0.03f)}, 0.02f, ArtKit::WithAlpha(kStrawDark, 0.7f));
    }
    // Shine on the upper left.
    a.Capsule(at(-r.width * 0.30f, r.y + r.height * 0.22f), at(-r.width * 0.12f, r.y + r.height * 0.24f), 0.025f,
              ArtKit::WithAlpha(Color::White(), 0.55f));
  }
  // The entrance, dark inside with a lit rim.
  a.Ellipse(at(HiveArt::kEntrance.x, HiveArt::kEntrance.y), {0.17f, 0.10f}, Color{0.36f, 0.18f, 0.06f, 1.0f})
      .Outline(kLine, 0.04f);
  a.Ellipse(at(HiveArt::kEntrance.x, HiveArt::kEntrance.y - 0.015f), {0.12f, 0.065f}, Color{0.16f, 0.08f, 0.04f, 1.0f});
  // Honey dripping from a ring.
  for (const Vec2 d : {Vec2{0.42f, -0.30f}, Vec2{-0.33f, -0.06f}}) {
    a.Polygon(ArtKit::Drop(at(d.x, d.y), 0.055f), kHoney).Outline(kLine, 0.03f);
    a.Circle(at(d.x - 0.015f, d.y - 0.02f), 0.014f, ArtKit::WithAlpha(Color::White(), 0.8f));
  }
}

}  // namespace

void HiveArt::Build(SceneObject& hive) {
  static const auto art = ArtCache::Get("hive", PaintHive);
  SceneObject* sway = ArtKit::Child(hive, "Sway", kPivot);
  ArtKit::AddSprite(*ArtKit::Child(*sway, "Art"), art, SortingLayers::kProps, 0);
  const float d = 3.2f;
  hive.AddComponent<Animator>()->AddState(
      "Sway", AnimationClip::Loop(d).Rotation(
                  "Sway", {{0.0f, 0.0f}, {d * 0.25f, 2.5f, Ease::InOut}, {d * 0.75f, -2.5f, Ease::InOut},
                           {d, 0.0f, Ease::InOut}}));
}

}  // namespace ink
