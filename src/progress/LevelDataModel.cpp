/*
 * Looks up level rows by number with a linear search.
 */
#include "progress/LevelDataModel.h"

#include <algorithm>

namespace ink {

LevelData* LevelDataModel::Find(int level) {
  auto it =
      std::find_if(levelDatas.begin(), levelDatas.end(), [level](const LevelData& d) { return d.level == level; });
  return it == levelDatas.end() ? nullptr : &*it;
}

// Reuses the search above; the cast stays internal, and the caller gets a const pointer.
const LevelData* LevelDataModel::Find(int level) const { return const_cast<LevelDataModel*>(this)->Find(level); }

}  // namespace ink
