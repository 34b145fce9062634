#pragma once

#include <string_view>

namespace ink {

// What the platform services' dependency check answers. Only Available lets a service be used.
enum class DependencyStatus {
  Available,
  Missing,   // a component the services need is not installed
  Outdated,  // installed, but older than the services need
  Disabled,  // installed and switched off by the player
  Updating,  // being updated right now; try again later
  Failed,    // the check itself could not finish
};

constexpr std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::Missing: return "Missing";
    case DependencyStatus::Outdated: return "Outdated";
    case DependencyStatus::Disabled: return "Disabled";
    case DependencyStatus::Updating: return "Updating";
    case DependencyStatus::Failed: return "Failed";
  }
  return "Unknown";
}

}  // namespace ink
