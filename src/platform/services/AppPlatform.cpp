/*
 * Keeps the platform kind in one shared string that Set replaces and both queries compare exactly,
 * case included, so "android" draws the warning and is neither mobile nor editor.
 */
#include "platform/services/AppPlatform.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace ink {

std::string& AppPlatform::Storage() {
  // Built on first use, so Kind answers the default before Set.
  static std::string kind(defaultKind);
  return kind;
}

void AppPlatform::Set(std::string_view kind) {
  if (std::find(knownKinds.begin(), knownKinds.end(), kind) == knownKinds.end())
    Log::Warning("AppPlatform: unknown platform kind '" + std::string(kind) + "'; it counts as a desktop program");
  Storage() = kind;
}

const std::string& AppPlatform::Kind() { return Storage(); }

bool AppPlatform::IsMobile() { return Kind() == "Android" || Kind() == "iOS"; }

bool AppPlatform::IsEditor() { return Kind() == "Editor:Windows" || Kind() == "Editor:macOS"; }

}  // namespace ink
