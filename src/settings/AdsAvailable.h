#pragma once

#include <optional>
#include <string_view>

namespace ink {

// The record the remote "Ads_Available" value holds, a JSON object such as {"ads_available": true}.
struct AdsAvailable {
  bool ads_available = false;  // false when the member is absent

  // Reads a record from JSON text. An empty text is no record (true, `record` emptied); a text that is not a
  // JSON object, whose member is not a boolean, or that nests deeper than JsonInput allows, is a failure (false,
  // `record` untouched).
  static bool FromJson(std::string_view text, std::optional<AdsAvailable>& record);
};

}  // namespace ink
