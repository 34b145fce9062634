/*
 * Holds the version in one string, seeded on first use from a default-constructed Settings::App
 * and replaced by Set.
 */
#include "platform/services/AppVersion.h"

#include "platform/services/Settings.h"

namespace ink {

void AppVersion::Set(std::string_view version) { Storage() = std::string(version); }

const std::string& AppVersion::Get() { return Storage(); }

std::string& AppVersion::Storage() {
  static std::string version = Settings::App{}.version;
  return version;
}

}  // namespace ink
