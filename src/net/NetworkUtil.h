#pragma once

#include "platform/engine/Task.h"

namespace ink {

// The game's one test of internet access.
class NetworkUtil {
 public:
  // True when the public web site answered with a success status.
  static Task<bool> GetInternetStatus();
};

}  // namespace ink
