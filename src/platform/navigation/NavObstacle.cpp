/*
 * Computes the footprint afresh from the object's current transform on each call.
 */
#include "platform/navigation/NavObstacle.h"

#include "platform/engine/Transform.h"

namespace ink {

NavShape NavObstacle::WorldShape() const { return shape.Transformed(transform().LocalToWorld()); }

}  // namespace ink
