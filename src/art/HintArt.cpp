/*
 * Draws a guide for a set of strokes and animates it in a 2.4-second loop. Build brings each
 * stroke's points into the local space of the given object, drops near-duplicates, then lays down
 * dashes, a pulsing dot at the first point and a moving bead. Dashes cuts up the polyline, Line
 * turns each piece into a renderer and Travel times the bead. The clip addresses the parts by name
 * path, so the object names and those paths must change together.
 */
#include "art/HintArt.h"

#include <algorithm>
#include <string>

#include "art/ArtKit.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/Animator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ShapeRenderer.h"
#include "scene/SortingLayers.h"

namespace ink {

namespace {

constexpr int kLayer = SortingLayers::kHint;
constexpr float kDash = 0.28f;
constexpr float kGap = 0.2f;
constexpr Color kDashEdge{1.0f, 0.55f, 0.12f, 1.0f};
constexpr Color kDashColor{1.0f, 1.0f, 1.0f, 0.95f};
constexpr Color kDot{1.0f, 0.62f, 0.18f, 1.0f};

LineRenderer* Line(SceneObject& o, const std::vector<Vec2>& points, float width, Color color, int order) {
  auto* line = o.AddComponent<LineRenderer>();
  line->sortingLayer = kLayer;
  line->orderInLayer = order;
  line->SetWidth(width);
  line->colorGradient = Gradient(color);
  line->SetPositions(points);
  return line;
}

// Splits a polyline into dashes of kDash with gaps of kGap between them.
std::vector<std::vector<Vec2>> Dashes(const std::vector<Vec2>& points) {
  std::vector<std::vector<Vec2>> dashes;
  // Needs at least one point; Build calls this only with two or more.
  std::vector<Vec2> current{points.front()};
  bool drawing = true;
  float left = kDash;  // of the current dash or gap
  for (size_t i = 1; i < points.size(); ++i) {
    Vec2 a = points[i - 1];
    const Vec2 b = points[i];
    float segment = Vec2::Distance(a, b);
    while (segment > 1e-6f) {
      const float step = std::min(segment, left);
      const Vec2 p = a + (b - a).Normalized() * step;
      // A step that ends at a corner adds the corner itself, so a dash bends with the stroke
      // instead of cutting across.
      if (drawing) current.push_back(p);
      a = p;
      segment -= step;
      left -= step;
      // The remainder carries over corners. On a stroke 1.0 long, dashes cover 0 to 0.28 and 0.48
      // to 0.76, and a third starts at 0.96.
      if (left <= 1e-6f) {
        if (drawing && current.size() > 1) dashes.push_back(current);
        drawing = !drawing;
        left = drawing ? kDash : kGap;
        current = {a};
      }
    }
  }
  // A stroke may end inside a dash; the 0.04 left over in that example still becomes a short one.
  if (drawing && current.size() > 1) dashes.push_back(current);
  return dashes;
}

// Keys that carry the bead along the stroke at an even speed, with a rest at the end before it starts over.
std::vector<Keyframe<Vec2>> Travel(const std::vector<Vec2>& points, float duration, float rest) {
  float total = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) total += Vec2::Distance(points[i - 1], points[i]);
  std::vector<Keyframe<Vec2>> keys;
  const float run = duration - rest;
  float along = 0.0f;
  keys.push_back({0.0f, points.front()});
  for (size_t i = 1; i < points.size(); ++i) {
    along += Vec2::Distance(points[i - 1], points[i]);
    // Time is shared out by distance: with a run of 1.9 s, a point 1 unit along a stroke of 4 is
    // reached at 0.475 s.
    keys.push_back({total > 0.0f ? run * along / total : run, points[i]});
  }
  keys.push_back({duration, points.back()});
  return keys;
}

}  // namespace

void HintArt::Build(SceneObject& turtorial, const std::vector<std::vector<Vec2>>& strokes) {
  const float d = 2.4f;
  AnimationClip clip = AnimationClip::Loop(d);
  bool animated = false;
  for (size_t s = 0; s < strokes.size(); ++s) {
    if (strokes[s].empty()) continue;
    // The strokes are given in the world; the guide lives under the hint object.
    std::vector<Vec2> points;
    for (Vec2 p : strokes[s]) {
      const Vec2 local = turtorial.transform().InverseTransformPoint(p);
      // The first point is kept whatever it is, so points is never empty below. A stroke whose
      // points coincide shrinks to one and gets the dot without dashes or bead.
      if (points.empty() || Vec2::Distance(points.back(), local) > 1e-4f) points.push_back(local);
    }
    const std::string name = "Stroke" + std::to_string(s);
    SceneObject* stroke = ArtKit::Child(turtorial, name);
    if (points.size() > 1) {
      const auto dashes = Dashes(points);
      // White dashes edged in orange, which reads on a pale sky as well as on a dark one.
      for (size_t i = 0; i < dashes.size(); ++i) {
        SceneObject* dash = ArtKit::Child(*stroke, "Dash" + std::to_string(i));
        // Both lines share the same points; the wider one underneath shows 0.04 on either side of
        // the white.
        Line(*dash, dashes[i], 0.17f, kDashEdge, 1);
        Line(*dash, dashes[i], 0.09f, kDashColor, 2);
      }
    }
    SceneObject* start = ArtKit::Child(*stroke, "Start", points.front());
    // A ripple that swells and fades behind the dot (animated tints reach fills, not outlines).
    ArtKit::AddShape(*start, kLayer, 3)->SetCircle(0.22f).SetColor(ArtKit::WithAlpha(kDot, 0.5f));
    SceneObject* dot = ArtKit::Child(*start, "Dot");
    ArtKit::AddShape(*dot, kLayer, 4)->SetCircle(0.13f).SetColor(kDot).SetOutline(Color::White(), 0.05f);
    const std::string path = name + "/Start";
    clip.Scale(path, {{0.0f, {0.8f, 0.8f}}, {d * 0.25f, {1.45f, 1.45f}, Ease::Out}, {d * 0.5f, {0.8f, 0.8f}, Ease::In},
                      {d * 0.75f, {1.45f, 1.45f}, Ease::Out}, {d, {0.8f, 0.8f}, Ease::In}});
    clip.Alpha(path, {{0.0f, 0.6f}, {d * 0.25f, 0.0f}, {d * 0.5f, 0.6f}, {d * 0.75f, 0.0f}, {d, 0.6f}});
    // Dot is a child of Start, so it pulses inversely to cancel the ripple's scale: 0.8 * 1.25 =
    // 1.0 and 1.45 * 0.76 = about 1.1.
    clip.Scale(path + "/Dot", {{0.0f, {1.25f, 1.25f}}, {d * 0.25f, {0.76f, 0.76f}, Ease::Out},
                               {d * 0.5f, {1.25f, 1.25f}, Ease::In}, {d * 0.75f, {0.76f, 0.76f}, Ease::Out},
                               {d, {1.25f, 1.25f}, Ease::In}});
    clip.Alpha(path + "/Dot", {{0.0f, 1.0f}});
    if (points.size() > 1) {
      SceneObject* bead = ArtKit::Child(*stroke, "Bead", points.front());
      ArtKit::AddShape(*bead, kLayer, 5)->SetCircle(0.11f).SetColor(kDot);
      ArtKit::AddShape(*bead, kLayer, 6)->SetCircle(0.07f).SetColor(Color::White());
      clip.Position(name + "/Bead", Travel(points, d, 0.5f));
      // The bead arrives at 1.9 s, fades out between 1.8 and 2.0 s and is invisible at both ends
      // of the loop, which hides its jump back to the start.
      clip.Alpha(name + "/Bead", {{0.0f, 0.0f}, {0.15f, 1.0f}, {d - 0.6f, 1.0f}, {d - 0.4f, 0.0f}, {d, 0.0f}});
    }
    animated = true;
  }
  // One clip holds the keys of every stroke, which keeps them in step; with no strokes to show, no
  // animator is added.
  if (animated) turtorial.AddComponent<Animator>()->AddState("Guide", std::move(clip));
}

}  // namespace ink
