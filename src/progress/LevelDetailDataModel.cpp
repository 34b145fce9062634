/*
 * Finds a level's tuning row by linear search; the pointer it returns lasts only until the vector
 * reallocates.
 */
#include "progress/LevelDetailDataModel.h"

#include <algorithm>

namespace ink {

const LevelDetailData* LevelDetailDataModel::Find(int level) const {
  auto it = std::find_if(levelDetailDatas.begin(), levelDetailDatas.end(),
                         [level](const LevelDetailData& d) { return d.level == level; });
  return it == levelDetailDatas.end() ? nullptr : &*it;
}

}  // namespace ink
