#include "art/HandArt.h"

#include <algorithm>
#include <string>

#include "art/ArtKit.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/render/ShapeRenderer.h"
#include "scene/SortingLayers.h"

namespace ink {

namespace {

constexpr int kLayer = SortingLayers::kHint;
constexpr Color kGlove{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kCrease{0.86f, 0.88f, 0.93f, 1.0f};
constexpr Color kCuff{1.0f, 0.55f, 0.12f, 1.0f};
constexpr Color kTap{1.0f, 0.62f, 0.18f, 1.0f};
constexpr float kLine = 0.045f;

// Timeline of one pass, seconds: the press, the slide (its length depends on the stroke), the lift and a rest.
constexpr float kPress = 0.35f;
constexpr float kLift = 0.25f;
constexpr float kRest = 0.45f;

ShapeRenderer* Part(SceneObject& parent, const std::string& name, Vec2 at, float rotation, int order) {
  SceneObject* o = ArtKit::Child(parent, name, at);
  o->transform().SetLocalRotation(rotation);
  return ArtKit::AddShape(*o, kLayer, order);
}

// The hand in its own space: the tip of the index finger at the origin, the hand below it and to the right,
// so the finger never hides the point it is on.
void DrawHand(SceneObject& hand) {
  Part(hand, "Cuff", {0.34f, -1.18f}, 28.0f, 10)->SetRoundedRectangle({0.62f, 0.24f}, 0.08f).SetColor(kCuff)
      .SetOutline(ArtKit::kOutline, kLine);
  Part(hand, "Palm", {0.22f, -0.82f}, 28.0f, 11)->SetRoundedRectangle({0.62f, 0.6f}, 0.24f).SetColor(kGlove)
      .SetOutline(ArtKit::kOutline, kLine);
  // The three folded fingers, knuckles on the palm's far side.
  for (int i = 0; i < 3; ++i) {
    const float k = static_cast<float>(i);
    Part(hand, "Knuckle" + std::to_string(i), {0.28f + 0.13f * k, -0.56f - 0.08f * k}, 28.0f, 12)
        ->SetCircle(0.1f).SetColor(kGlove).SetOutline(ArtKit::kOutline, kLine);
  }
  Part(hand, "Thumb", {-0.08f, -0.86f}, -38.0f, 13)->SetCapsule({0.2f, 0.44f}).SetColor(kGlove)
      .SetOutline(ArtKit::kOutline, kLine);
  Part(hand, "Finger", {0.06f, -0.3f}, 12.0f, 14)->SetCapsule({0.22f, 0.7f}).SetColor(kGlove)
      .SetOutline(ArtKit::kOutline, kLine);
  Part(hand, "Nail", {0.02f, -0.1f}, 12.0f, 15)->SetEllipse({0.1f, 0.12f}).SetColor(kCrease);
}

}  // namespace

void HandArt::Build(SceneObject& hand, const std::vector<Vec2>& stroke) {
  std::vector<Vec2> points;
  for (Vec2 p : stroke) {
    const Vec2 local = hand.transform().InverseTransformPoint(p);
    if (points.empty() || Vec2::Distance(points.back(), local) > 1e-4f) points.push_back(local);
  }
  if (points.size() < 2) return;

  float length = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) length += Vec2::Distance(points[i - 1], points[i]);
  const float run = std::max(kMinimumRun, length / kSpeed);
  const float slideEnd = kPress + run;
  const float d = slideEnd + kLift + kRest;

  // Pointer follows the stroke; Tap is the ring that swells where the finger presses; Hand is the drawing.
  SceneObject* pointer = ArtKit::Child(hand, "Pointer", points.front());
  SceneObject* tap = ArtKit::Child(*pointer, "Tap");
  ArtKit::AddShape(*tap, kLayer, 5)->SetCircle(0.24f).SetColor(ArtKit::WithAlpha(kTap, 0.45f));
  SceneObject* drawing = ArtKit::Child(*pointer, "Hand");
  DrawHand(*drawing);

  AnimationClip clip = AnimationClip::Loop(d);
  std::vector<Keyframe<Vec2>> path{{0.0f, points.front()}, {kPress, points.front()}};
  float along = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) {
    along += Vec2::Distance(points[i - 1], points[i]);
    path.push_back({kPress + run * along / length, points[i]});
  }
  path.push_back({d, points.back()});
  clip.Position("Pointer", std::move(path));
  // Grows in over the start, presses down, slides, lifts and shrinks away at the end (alpha would leave the
  // outlines behind).
  const Vec2 up{1.4f, 1.4f}, down{1.18f, 1.18f}, gone{0.01f, 0.01f};
  clip.Scale("Pointer/Hand", {{0.0f, gone}, {kPress * 0.5f, up, Ease::Out}, {kPress, down, Ease::In},
                              {slideEnd, down}, {slideEnd + kLift, gone, Ease::In}, {d, gone}});
  clip.Scale("Pointer/Tap", {{0.0f, gone}, {kPress * 0.6f, gone}, {kPress, {1.2f, 1.2f}, Ease::Out},
                             {slideEnd, {1.2f, 1.2f}}, {slideEnd + kLift * 0.5f, gone}, {d, gone}});
  hand.AddComponent<Animator>()->AddState("Trace", std::move(clip));
}

}  // namespace ink
