#pragma once

#include <string_view>

namespace ink {

// The forms the two networks accept: a request for a unit id of another form fails as an invalid request, and
// the "Applovin" SDK does not start with a malformed key.
class AdUnitIdForms {
 public:
  static constexpr std::string_view kAdmobPrefix = "admapp-pub-";

  // "admapp-pub-", the publisher's 16 digits, "/" and the unit's 10 digits: 38 characters.
  static bool IsAdmobAdUnitId(std::string_view id);
  // 16 lower-case hexadecimal digits.
  static bool IsApplovinAdUnitId(std::string_view id);
  // 86 letters, digits and underscores.
  static bool IsApplovinSdkKey(std::string_view key);
};

}  // namespace ink
