#pragma once

#include <cstddef>

#include "platform/engine/Task.h"

namespace ink {

// The game's one test of internet access.
class NetworkUtil {
 public:
  // How much of the site's answer is read before the probe stops reading; its status decides.
  static constexpr size_t kBodyBytesRead = 64 * 1024;

  // True when the public web site answered with a success status, after following a few redirects to http or
  // https addresses.
  static Task<bool> GetInternetStatus();
};

}  // namespace ink
