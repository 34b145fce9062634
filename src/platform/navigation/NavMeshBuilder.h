#pragma once

#include <span>
#include <string>

#include "platform/engine/Vec2.h"
#include "platform/navigation/DetourDeleter.h"
#include "platform/navigation/NavShape.h"

namespace ink {

// Bakes a flat level into a Detour navigation mesh. The level lies in Detour's x-z plane ((x, y) -> (x, 0, y)):
// one floor quad over the bounds, obstacle footprints cut out of it, and everything grown by the agent's radius,
// so a point of the mesh is a place where an agent's centre may stand.
class NavMeshBuilder {
 public:
  struct Input {
    Vec2 boundsMin{};
    Vec2 boundsMax{};
    float agentRadius = 0.2f;  // clearance from obstacles and the bounds' edges, world units
    float cellSize = 0.0f;     // raster cell, world units; 0 picks half the agent's radius
    std::span<const NavShape> obstacles;  // world footprints
  };

  struct Result {
    NavMeshPtr mesh;           // empty when the bake failed
    std::string error;         // why, when it failed
    int polygonCount = 0;
    float cellSize = 0.0f;     // the cell size actually used
  };

  // Never throws; a degenerate input (no area, everything covered) gives an empty mesh and a reason.
  static Result Build(const Input& input);

  // Largest raster the builder accepts before it coarsens the cell size (about 10 ms of baking).
  static constexpr long kMaxCells = 1L << 20;
};

}  // namespace ink
