/*
 * Frees Detour objects out of line, so the header needs only forward declarations.
 */
#include "platform/navigation/DetourDeleter.h"

#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

namespace ink {

// Also frees tile data the mesh took with DT_TILE_FREE_DATA.
void DetourDeleter::operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
void DetourDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
void DetourDeleter::operator()(dtCrowd* crowd) const { dtFreeCrowd(crowd); }

}  // namespace ink
