#pragma once

#include <string>

namespace ink {

// What the "Admob" SDK's start-up completion reports. The game does not read it.
struct AdmobInitializationStatus {
  std::string adapterName = "AdmobTestAdapter";
  bool ready = true;
  std::string description = "Ready";
};

}  // namespace ink
