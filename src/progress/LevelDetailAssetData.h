#pragma once

#include "progress/LevelDetailData.h"
#include "progress/LevelDetailDataModel.h"

namespace ink {

// The tuning list, filled once at start-up from the level files' own tuning (LevelLibrary::FillTuning) so that
// the limits a level is played with are the ones its file was proven under; it never changes while the game runs.
class LevelDetailAssetData {
 public:
  // Empty until filled.
  LevelDetailDataModel levelDetailDataModel;

  // The first row with this level number, or nullptr; the level scene keeps its own defaults then.
  const LevelDetailData* GetLevelDetailDataFromModel(int level) const;
};

}  // namespace ink
