#pragma once

#include <string_view>

namespace ink {

// Every key the game keeps in the KeyValueStore, in one place, so that no two screens spell one differently.
// The value formats and the first-start values live with UserDataModel::InitDataUser and ProgressRecord.
struct StoredKeys {
  static constexpr std::string_view level = "Level";                    // int: the level the player has reached
  static constexpr std::string_view rateUs = "RateUs";                  // int: 1 once the player chose to rate
  static constexpr std::string_view soundVolume = "SoundVolume";        // "true"/"false": effects on
  static constexpr std::string_view musicVolume = "MusicVolume";        // "true"/"false": music on
  static constexpr std::string_view initDataUser = "InitDataUser";      // "true" once first start ran
  static constexpr std::string_view requireNetwork = "RequireNetwork";  // int: network popup mode
  static constexpr std::string_view rangeShowRequireNetwork = "RangeShowRequireNetwork";       // int: play-count step
  static constexpr std::string_view progressRecord = "level_isDoneGame_starCollect_isUnlock";  // string
  static constexpr std::string_view properties = "properties";  // string: analytics user properties
};

}  // namespace ink
