#pragma once

#include <vector>

#include "progress/LevelData.h"

namespace ink {

// The level list in asset order, which is also the order the progress record is written in.
class LevelDataModel {
 public:
  std::vector<LevelData> levelDatas;

  // The first row in list order with this level number, or nullptr.
  LevelData* Find(int level);
  const LevelData* Find(int level) const;
};

}  // namespace ink
