#pragma once

#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/engine/Vec2.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit2D.h"

namespace ink {

class Collider2D;

// Queries against the running physics world (PhysicsWorld::Current()). Triggers are found like any other
// collider; a collider is seen when its object's layer is in the mask. With no world running every query
// finds nothing.
class Physics2D {
 public:
  // Some collider overlapping the circle, or nullptr.
  static Collider2D* OverlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::Everything());
  // Every collider overlapping the circle, each once; returns how many were appended to `out`.
  static size_t OverlapCircleAll(Vec2 center, float radius, LayerMask mask, std::vector<Collider2D*>& out);
  static Collider2D* OverlapPoint(Vec2 point, LayerMask mask = LayerMask::Everything());

  // Sweeps a circle from `origin` along `direction` for `distance` and reports the first collider met. A zero
  // direction or distance is an overlap test at the origin; a circle that starts overlapping reports fraction 0.
  static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                 LayerMask mask = LayerMask::Everything());
  // The first collider on the segment from `start` to `end`; one that holds `start` is met at fraction 0.
  static RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerMask mask = LayerMask::Everything());
  static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask = LayerMask::Everything());

  // Layers of the running world.
  static int NameToLayer(std::string_view name);  // -1 when unknown or no world runs
  static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace ink
