#pragma once

#include <vector>

#include "progress/LevelDetailData.h"

namespace ink {

// The tuning list, one row per level.
class LevelDetailDataModel {
 public:
  std::vector<LevelDetailData> levelDetailDatas;

  // The first row in list order with this level number, or nullptr.
  const LevelDetailData* Find(int level) const;
};

}  // namespace ink
