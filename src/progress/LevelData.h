#pragma once

#include <string>

namespace ink {

// One row of the level list. The progress fields (isDoneGame, starCollect, isUnlock) are overlaid from the
// stored progress record and changed in place while the game runs.
struct LevelData {
  int level = 0;            // counted from 1; the key of every lookup
  bool isDoneGame = false;  // won or skipped
  std::string nameScene;    // the scene that holds the level
  int starCollect = 0;      // stars of the most recent completion, 0..3
  bool isUnlock = false;    // may be started from the level menu
  std::string spriteLevel;  // thumbnail path for the level menu; may be empty
};

}  // namespace ink
