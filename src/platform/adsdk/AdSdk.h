#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/adsdk/AdProfile.h"

namespace ink {

struct Settings;

// Sets up the two simulated ad SDKs for the run: the profile named by the setting "ads.profile", the SDKs' own
// random stream from the engine's seed, and the data directory that keeps the SDK's consent record (empty: kept
// for this run only). Call Init once the engine exists and Shutdown before it goes; without Init every SDK call
// is a warning and does nothing.
class AdSdk {
 public:
  // False, after an error line, for a profile name the SDKs do not know.
  static bool Init(const Settings& settings, const std::filesystem::path& dataDir, uint64_t seed);
  static bool Init(const AdProfile& profile, const std::filesystem::path& dataDir, uint64_t seed);
  // Drops every waiting event, takes every test ad off the screen and clears every handler of the SDKs' events.
  static void Shutdown();
  static bool IsInitialized();

  // The profile in force; a change applies to the next request (the debug console, tests).
  static const AdProfile* Profile();
  static void SetProfile(const AdProfile& profile);
};

}  // namespace ink
