#pragma once

#include <utility>

#include "platform/engine/Component.h"
#include "platform/navigation/NavShape.h"

namespace ink {

// Marks a scene object as a static obstacle of the navigation surface. The shape is in the object's own space,
// so it follows the object's position, rotation and scale; the surface reads it when it bakes (at level load),
// and later moves of the object change nothing until the next bake.
class NavObstacle : public Component {
 public:
  NavObstacle() = default;
  explicit NavObstacle(NavShape localShape) : shape(std::move(localShape)) {}

  NavShape shape;  // footprint in the object's local space

  NavShape WorldShape() const;
};

}  // namespace ink
