#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Color.h"
#include "platform/engine/Vec2.h"

namespace ink {

class SceneObject;
class ShapeRenderer;
class SpriteRenderer;
class VectorArt;

// Small tools the level art shares: child objects with graphics, colour arithmetic, repeatable scatter and the
// outlines that cartoon props are drawn with.
class ArtKit {
 public:
  // The warm near-black every outline of the scene uses, so that all props read as one set.
  static constexpr Color kOutline{0.23f, 0.15f, 0.12f, 1.0f};

  static SceneObject* Child(SceneObject& parent, const std::string& name, Vec2 localPosition = {});
  static SpriteRenderer* AddSprite(SceneObject& object, std::shared_ptr<const VectorArt> art, int sortingLayer,
                                   int orderInLayer);
  static ShapeRenderer* AddShape(SceneObject& object, int sortingLayer, int orderInLayer);

  // The colour with its red, green and blue scaled (below 1 darkens, above lightens towards white).
  static Color Shade(Color c, float k);
  static Color WithAlpha(Color c, float a);
  // A fixed number in 0..1 for the pair: scatter that looks random but is the same every run.
  static float Hash(int a, int b = 0);
  // A length in hundredths of a unit, for picture names that depend on a size.
  static std::string Key(float units);
  static std::string Key(Vec2 size);

  // Points of the part of an ellipse between x0 and x1, as a closed contour (a stripe across a round body).
  static std::vector<Vec2> EllipseSlice(Vec2 centre, Vec2 radii, float x0, float x1, int segments = 10);
  // A star's contour, its first point straight up from the centre when rotation is 0.
  static std::vector<Vec2> Star(Vec2 centre, float outer, float inner, int points, float rotationDegrees = 0.0f);
  // A quadratic curve from a through the pull of c to b, as path points.
  static std::vector<Vec2> Curve(Vec2 a, Vec2 c, Vec2 b, int segments = 10);
  static std::vector<Vec2> Mirrored(const std::vector<Vec2>& points);  // x negated
  // Points on an elliptic arc, angles in degrees counter-clockwise from +x.
  static std::vector<Vec2> EllipseArc(Vec2 centre, Vec2 radii, float fromDegrees, float toDegrees, int segments = 24);
  // A drop's contour, round at the bottom and pointed at the top.
  static std::vector<Vec2> Drop(Vec2 centre, float radius, int segments = 24);
};

}  // namespace ink
