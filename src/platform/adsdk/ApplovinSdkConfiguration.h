#pragma once

#include <string>

namespace ink {

// What the "Applovin" SDK-initialised event carries. The game does not read it.
struct ApplovinSdkConfiguration {
  bool isSuccessfullyInitialized = true;
  std::string countryCode = "ZZ";
};

}  // namespace ink
