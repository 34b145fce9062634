#include "platform/navigation/NavMeshBuilder.h"

#include <DetourAlloc.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/engine/Log.h"

namespace ink {

namespace {

constexpr float kCellHeight = 0.1f;   // the floor is flat: only needs to be fine enough to hold it
constexpr float kFloorBelow = 1.0f;   // heightfield extent below and above the floor (y = 0)
constexpr float kFloorAbove = 1.0f;
constexpr float kEdgeErrorCells = 1.0f;   // contour simplification, in cells
constexpr int kMinIslandCells = 8;        // smaller pockets are dropped: no agent fits in them anyway
constexpr int kMergeRegionCells = 400;
constexpr unsigned short kWalkableFlag = 1;

// Recast's own complaints go to our log, with a module prefix.
class RecastLog : public rcContext {
 public:
  RecastLog() : rcContext(true) {}

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category == RC_LOG_PROGRESS) return;
    Log::Warning("Navigation: recast: " + std::string(msg, static_cast<size_t>(std::max(0, len))));
  }
};

struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};

template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Cells whose centre lies within `margin` of the footprint lose every span. Growing the footprint by the
// agent's radius here, exactly, stands in for Recast's erosion pass (which approximates the same distance on
// the raster and is the slowest step of the bake).
void CutFootprint(const NavShape& shape, float margin, rcCompactHeightfield& chf) {
  Vec2 lo, hi;
  shape.Bounds(lo, hi);
  lo -= Vec2{margin, margin};
  hi += Vec2{margin, margin};
  const float cs = chf.cs;
  const int x0 = std::max(0, static_cast<int>(std::floor((lo.x - chf.bmin[0]) / cs)));
  const int x1 = std::min(chf.width - 1, static_cast<int>(std::floor((hi.x - chf.bmin[0]) / cs)));
  const int z0 = std::max(0, static_cast<int>(std::floor((lo.y - chf.bmin[2]) / cs)));
  const int z1 = std::min(chf.height - 1, static_cast<int>(std::floor((hi.y - chf.bmin[2]) / cs)));
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const Vec2 centre{chf.bmin[0] + (static_cast<float>(x) + 0.5f) * cs,
                        chf.bmin[2] + (static_cast<float>(z) + 0.5f) * cs};
      if (shape.Distance(centre) > margin) continue;
      const rcCompactCell& cell = chf.cells[x + z * chf.width];
      for (unsigned i = cell.index, end = cell.index + cell.count; i < end; ++i) chf.areas[i] = RC_NULL_AREA;
    }
  }
}

NavMeshBuilder::Result Fail(std::string why) {
  NavMeshBuilder::Result r;
  r.error = std::move(why);
  return r;
}

}  // namespace

NavMeshBuilder::Result NavMeshBuilder::Build(const Input& in) {
  if (!Finite(in.boundsMin) || !Finite(in.boundsMax)) return Fail("the bounds are not finite numbers");
  const Vec2 extent = in.boundsMax - in.boundsMin;
  if (!(extent.x > 0.0f) || !(extent.y > 0.0f)) return Fail("the bounds enclose no area");
  if (!std::isfinite(in.agentRadius) || in.agentRadius < 0.0f) return Fail("the agent radius is not a distance");

  float cs = in.cellSize;
  if (!std::isfinite(cs) || cs <= 0.0f) cs = in.agentRadius > 0.0f ? in.agentRadius * 0.5f : 0.05f;
  const double cells = std::ceil(extent.x / cs) * std::ceil(extent.y / cs);
  if (cells > static_cast<double>(kMaxCells)) {
    // Keeps a huge (or mistaken) level from stalling the load; the mesh is just coarser.
    cs = static_cast<float>(std::sqrt(static_cast<double>(extent.x) * extent.y / static_cast<double>(kMaxCells))) * 1.01f;
    Log::Warning("Navigation: level of " + std::to_string(extent.x) + " x " + std::to_string(extent.y) +
                 " baked with a coarser cell of " + std::to_string(cs));
  }

  // Where an agent's centre may go: the bounds less a radius all round.
  const Vec2 floorMin = in.boundsMin + Vec2{in.agentRadius, in.agentRadius};
  const Vec2 floorMax = in.boundsMax - Vec2{in.agentRadius, in.agentRadius};
  if (!(floorMax.x > floorMin.x) || !(floorMax.y > floorMin.y))
    return Fail("no walkable area is left once obstacles and the agent's radius are cut out");

  rcConfig cfg{};
  cfg.cs = cs;
  cfg.ch = kCellHeight;
  cfg.walkableSlopeAngle = 45.0f;
  cfg.walkableHeight = 3;
  cfg.walkableClimb = 0;
  cfg.walkableRadius = 0;  // done by CutFootprint and the shrunk floor
  cfg.maxEdgeLen = 0;
  cfg.maxSimplificationError = kEdgeErrorCells;
  cfg.minRegionArea = kMinIslandCells;
  cfg.mergeRegionArea = kMergeRegionCells;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.bmin[0] = floorMin.x;
  cfg.bmin[1] = -kFloorBelow;
  cfg.bmin[2] = floorMin.y;
  cfg.bmax[0] = floorMax.x;
  cfg.bmax[1] = kFloorAbove;
  cfg.bmax[2] = floorMax.y;
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  if (cfg.width < 1 || cfg.height < 1) return Fail("the bounds are smaller than one cell");

  RecastLog ctx;
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return Fail("out of memory for the heightfield");

  // The floor: one quad, wound so that its normal points up.
  const float floorVerts[] = {floorMin.x, 0.0f, floorMin.y, floorMax.x, 0.0f, floorMin.y,
                              floorMax.x, 0.0f, floorMax.y, floorMin.x, 0.0f, floorMax.y};
  const int floorTris[] = {0, 3, 2, 0, 2, 1};
  const unsigned char floorAreas[] = {RC_WALKABLE_AREA, RC_WALKABLE_AREA};
  if (!rcRasterizeTriangles(&ctx, floorVerts, 4, floorTris, floorAreas, 2, *solid, 0))
    return Fail("the floor could not be rasterised");

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return Fail("out of memory for the compact heightfield");
  solid.reset();

  int index = 0;
  for (const NavShape& shape : in.obstacles) {
    if (shape.IsValid()) CutFootprint(shape, in.agentRadius, *chf);
    else Log::Warning("Navigation: obstacle " + std::to_string(index) + " ignored: its shape is degenerate");
    ++index;
  }

  // Monotone partitioning: long, thin polygons, but less than half the bake time of the watershed (which
  // needs a distance field) or of layers, and the crowd's per-frame cost comes out about the same.
  if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return Fail("regions failed");

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return Fail("contours failed");
  RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return Fail("polygons failed");
  if (poly->npolys == 0) return Fail("no walkable area is left once obstacles and the agent's radius are cut out");

  for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkableFlag : 0;

  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.walkableHeight = static_cast<float>(cfg.walkableHeight) * cfg.ch;
  params.walkableRadius = in.agentRadius;
  params.walkableClimb = 0.0f;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;

  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return Fail("the Detour mesh data could not be made");
  NavMeshPtr mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    return Fail("out of memory for the Detour mesh");
  }
  if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    dtFree(data);  // init only takes ownership on success
    return Fail("the Detour mesh could not be initialised");
  }

  Result result;
  result.mesh = std::move(mesh);
  result.polygonCount = poly->npolys;
  result.cellSize = cs;
  return result;
}

}  // namespace ink
