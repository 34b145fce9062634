#pragma once

#include <initializer_list>
#include <string_view>

namespace ink {

// The scheme test both the HTTP client and the system opener make before an address leaves the game.
class AddressScheme {
 public:
  // Whether `address` starts with one of `schemes` (lower case, e.g. "https://"), in any letter case, and has
  // something after it.
  static bool IsOneOf(std::string_view address, std::initializer_list<std::string_view> schemes);
};

}  // namespace ink
