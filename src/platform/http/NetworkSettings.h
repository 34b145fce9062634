#pragma once

#include "platform/services/Settings.h"

namespace ink {

// The network part of the settings, set by the app at start-up for the HTTP client and the connectivity probe,
// which have no other way to reach the loaded settings. Until it is set, the probe has no address (and answers
// offline) and requests give up after the default time-out. Main thread only.
class NetworkSettings {
 public:
  static void Set(Settings::Network network);
  static const Settings::Network& Get();

 private:
  static Settings::Network& Storage();
};

}  // namespace ink
