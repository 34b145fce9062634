#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/Settings.h"

namespace ink {

// Builds the Settings from up to four layers, each overriding only the members it names:
// the bundled file, the player's own <data dir>/settings.json when it exists, a file named on the command line,
// and the --ads flag. Every problem comes back as one line "<file>: <field path>: <problem>"; nothing throws.
class SettingsLoader {
 public:
  struct Sources {
    std::filesystem::path bundledFile;                  // data/settings.json; must exist
    std::filesystem::path dataDir;                      // empty: no user layer
    std::optional<std::filesystem::path> settingsFile;  // --settings FILE; must exist when given
    std::optional<std::string> adsProfile;              // --ads PROFILE
  };

  struct Result {
    bool ok = false;
    Settings settings;  // complete and valid when ok
    std::string error;  // one line when not ok
  };

  static Result Load(const Sources& sources);

  // The name of the player's own settings file inside the data directory.
  static constexpr const char* userFileName = "settings.json";
  // A settings file is a page of short texts (the bundled one about 1 KB); a larger one is refused unread.
  static constexpr size_t maxFileBytes = 64 * 1024;
  // An HTTP request that may not wait a second fails on any real network; one that waits minutes is a hang.
  static constexpr double minTimeoutSeconds = 1.0;
  static constexpr double maxTimeoutSeconds = 120.0;
  // A week: remote values cached longer than that are values an operator can no longer change.
  static constexpr int64_t maxCacheLifetimeSeconds = 7 * 24 * 60 * 60;
  // A minute: an ad answer later than that is one the game has long given up on.
  static constexpr int64_t maxAdLatencyMs = 60 * 1000;
};

}  // namespace ink
