#pragma once

#include <map>
#include <string>

namespace ink {

// One received push message: who sent it and its data pairs.
struct PushMessage {
  std::string from;
  std::map<std::string, std::string> data;
};

}  // namespace ink
