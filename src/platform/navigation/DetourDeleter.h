#pragma once

#include <memory>

class dtNavMesh;
class dtNavMeshQuery;
class dtCrowd;

namespace ink {

// Frees Detour objects with Detour's own allocators, so they can live in unique_ptrs.
struct DetourDeleter {
  void operator()(dtNavMesh* mesh) const;
  void operator()(dtNavMeshQuery* query) const;
  void operator()(dtCrowd* crowd) const;
};

using NavMeshPtr = std::unique_ptr<dtNavMesh, DetourDeleter>;
using NavMeshQueryPtr = std::unique_ptr<dtNavMeshQuery, DetourDeleter>;
using CrowdPtr = std::unique_ptr<dtCrowd, DetourDeleter>;

}  // namespace ink
