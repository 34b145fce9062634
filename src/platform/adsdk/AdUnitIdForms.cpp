/*
 * Checks ids and keys by exact length and plain ASCII character ranges, so no locale plays a part.
 */
#include "platform/adsdk/AdUnitIdForms.h"

#include <algorithm>

namespace ink {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool AllDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), IsDigit); }
}  // namespace

bool AdUnitIdForms::IsAdmobAdUnitId(std::string_view id) {
  // The prefix has 11 characters, so the slash sits at index 27 and the full length is 27 + 1 + 10
  // = 38.
  constexpr size_t slash = kAdmobPrefix.size() + 16;
  // The length test must stay first: it keeps the later index and substr calls inside the text.
  return id.size() == slash + 1 + 10 && id.substr(0, kAdmobPrefix.size()) == kAdmobPrefix &&
         AllDigits(id.substr(kAdmobPrefix.size(), 16)) && id[slash] == '/' && AllDigits(id.substr(slash + 1));
}

bool AdUnitIdForms::IsApplovinAdUnitId(std::string_view id) {
  return id.size() == 16 &&
         std::all_of(id.begin(), id.end(), [](char c) { return IsDigit(c) || (c >= 'a' && c <= 'f'); });
}

bool AdUnitIdForms::IsApplovinSdkKey(std::string_view key) {
  return key.size() == 86 && std::all_of(key.begin(), key.end(), [](char c) {
           return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
         });
}

}  // namespace ink
