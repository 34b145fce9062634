/*
 * Passes tuning lookups by level number on to the list's search.
 */
#include "progress/LevelDetailAssetData.h"

namespace ink {

const LevelDetailData* LevelDetailAssetData::GetLevelDetailDataFromModel(int level) const {
  return levelDetailDataModel.Find(level);
}

}  // namespace ink
