/*
 * Paints a bee's body and its two wings as separate pictures, so that the wings can move by
 * themselves, and assembles them under a head object. The pictures are made once and shared by all
 * bees, whether Prebake or Build asks first. The flapping clip belongs to an animator on the bee
 * itself and moves just the wings, which leaves the head's rotation free for the game to set.
 */
#include "art/BeeArt.h"

#include "art/ArtCache.h"
#include "art/ArtKit.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VectorArt.h"
#include "scene/SortingLayers.h"

namespace ink {

namespace {

constexpr Color kLine = ArtKit::kOutline;
constexpr Color kYellow{1.0f, 0.80f, 0.16f, 1.0f};
constexpr Color kYellowLight{1.0f, 0.93f, 0.50f, 1.0f};
constexpr Color kAmber{0.93f, 0.58f, 0.08f, 1.0f};
constexpr Color kStripe{0.20f, 0.14f, 0.12f, 1.0f};
// The abdomen's fill, stripes and rim all use this ellipse, so they stay in line when it changes.
constexpr Vec2 kAbdomen{-0.07f, 0.0f};
constexpr Vec2 kAbdomenRadii{0.21f, 0.165f};
constexpr Vec2 kHeadCentre{0.15f, 0.0f};
constexpr float kHeadRadius = 0.115f;
constexpr Vec2 kWingRoot{-0.04f, 0.07f};  // the left wing's; the right one mirrors it

void PaintBody(VectorArt& a) {
  const float w = 0.035f;
  // The sting and feelers come first, so that the abdomen and the head cover their inner ends.
  a.Polygon({{-0.24f, 0.045f}, {-0.37f, 0.0f}, {-0.24f, -0.045f}}, kStripe).Outline(kLine, 0.02f);
  for (float s : {-1.0f, 1.0f})
    a.Path(ArtKit::Curve({0.2f, s * 0.05f}, {0.27f, s * 0.07f}, {0.29f, s * 0.15f}, 6), 0.026f, kLine);
  for (float s : {-1.0f, 1.0f}) a.Circle({0.29f, s * 0.15f}, 0.03f, kLine);
  a.Ellipse(kAbdomen, kAbdomenRadii, Paint::Radial({-0.10f, 0.05f}, 0.24f, kYellowLight, kAmber))
      .Outline(kLine, w);
  for (float x : {-0.17f, -0.05f})
    a.Polygon(ArtKit::EllipseSlice(kAbdomen, kAbdomenRadii, x, x + 0.06f, 8), kStripe);
  // The stripes reach the ellipse's edge and cover the inner half of its outline, so the outline
  // is drawn again on top.
  a.Path(ArtKit::EllipseArc(kAbdomen, kAbdomenRadii, 0.0f, 360.0f, 40), w, kLine, true);
  a.Circle(kHeadCentre, kHeadRadius, Paint::Radial({0.13f, 0.04f}, 0.13f, kYellowLight, kYellow)).Outline(kLine, w);
  // Big eyes at the front, one either side, each with a glint.
  for (float s : {-1.0f, 1.0f}) {
    // Set ahead of the head's centre at x = 0.15, towards +x, the way the bee points.
    const Vec2 e{0.20f, s * 0.058f};
    a.Ellipse(e, {0.042f, 0.038f}, kStripe);
    a.Circle(e + Vec2{0.012f, 0.012f}, 0.014f, Color::White());
  }
}

void PaintWing(VectorArt& a, float side) {
  // Drawn from the wing's root at (0, 0), swept back.
  a.Ellipse({-0.05f, side * 0.13f}, {0.095f, 0.15f}, Paint::Vertical(side * 0.25f, Color{1, 1, 1, 0.92f}, 0.0f,
                                                                      Color{0.80f, 0.92f, 1.0f, 0.78f}),
            side * 22.0f)
      .Outline(Color{0.30f, 0.40f, 0.55f, 0.9f}, 0.025f);
  // A vein along the wing; `side` flips its y as it does the wing's, so the two pictures mirror
  // each other.
  a.Path(ArtKit::Curve({-0.01f, side * 0.03f}, {-0.05f, side * 0.12f}, {-0.10f, side * 0.21f}, 6), 0.014f,
         Color{0.55f, 0.70f, 0.85f, 0.7f});
}

struct Pictures {
  std::shared_ptr<const VectorArt> body, wingLeft, wingRight;
};

const Pictures& BeePictures() {
  // Built on the first call and kept for the run, so later bees skip even the cache lookup.
  static const Pictures pictures{
      ArtCache::Get("bee.body", PaintBody),
      ArtCache::Get("bee.wing.left", [](VectorArt& a) { PaintWing(a, 1.0f); }),
      ArtCache::Get("bee.wing.right", [](VectorArt& a) { PaintWing(a, -1.0f); }),
  };
  return pictures;
}

}  // namespace

void BeeArt::Prebake() {
  RenderSystem* render = RenderSystem::Current();
  if (!render) return;
  const Pictures& pictures = BeePictures();
  // Uses the same shared pictures that Build puts on its sprites, so the work done here carries
  // over to them.
  for (const auto& picture : {pictures.body, pictures.wingLeft, pictures.wingRight}) render->Prebake(picture);
}

SceneObject* BeeArt::Build(SceneObject& bee) {
  const auto& [body, wingLeft, wingRight] = BeePictures();
  constexpr int kLayer = SortingLayers::kBees;

  SceneObject* head = ArtKit::Child(bee, "Head");
  ArtKit::AddSprite(*ArtKit::Child(*head, "Body"), body, kLayer, 0);
  // The child sits at the wing's root, which is the origin of the wing's picture, so rotating it
  // swings the wing about its joint.
  ArtKit::AddSprite(*ArtKit::Child(*head, "WingL", kWingRoot), wingLeft, kLayer, 1);
  ArtKit::AddSprite(*ArtKit::Child(*head, "WingR", {kWingRoot.x, -kWingRoot.y}), wingRight, kLayer, 1);

  // Seen from above, a beating wing sweeps forward and back and looks shorter at the ends of its stroke.
  const float d = 0.12f;
  AnimationClip flap = AnimationClip::Loop(d);
  for (float side : {1.0f, -1.0f}) {
    // Paths are relative to the bee and must match the child names given above.
    const std::string path = side > 0.0f ? "Head/WingL" : "Head/WingR";
    // The left wing goes from 14 to -22 degrees and back in 0.12 seconds, and the right one takes
    // the opposite signs. The first and last keys are equal, so the loop closes without a jerk.
    flap.Rotation(path, {{0.0f, side * 14.0f}, {d * 0.5f, side * -22.0f, Ease::InOut}, {d, side * 14.0f, Ease::InOut}});
    flap.Scale(path, {{0.0f, {1.0f, 1.0f}}, {d * 0.25f, {1.0f, 0.7f}, Ease::InOut}, {d * 0.5f, {1.0f, 1.0f}, Ease::InOut},
                      {d * 0.75f, {1.0f, 0.7f}, Ease::InOut}, {d, {1.0f, 1.0f}, Ease::InOut}});
  }
  bee.AddComponent<Animator>()->AddState("Fly", std::move(flap));
  return head;
}

}  // namespace ink
