#pragma once

#include <string>

namespace ink {

// What a watched "Admob" rewarded ad grants.
struct AdmobReward {
  std::string type = "reward";
  double amount = 1.0;
};

}  // namespace ink
