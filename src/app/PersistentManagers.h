#pragma once

#include <string>

namespace ink {

// The long-lived managers of the game (settings, level flow, user record, sound, analytics, popups, ads),
// each on an object that survives scene loads. Made once, by the first scene.
class PersistentManagers {
 public:
  // Empty on success, else the first data file problem as "file: field: problem".
  static std::string Create();
};

}  // namespace ink
