#pragma once

#include <string>

namespace ink {

// What a watched "Applovin" rewarded ad grants.
struct ApplovinReward {
  std::string label = "reward";
  int amount = 1;
};

}  // namespace ink
