/*
 * Turns the text of one remote value into an optional record, assigning the caller's optional only
 * once the whole text has passed its checks.
 */
#include "settings/AdsAvailable.h"

#include <nlohmann/json.hpp>

#include "platform/json/JsonInput.h"

namespace ink {

bool AdsAvailable::FromJson(std::string_view text, std::optional<AdsAvailable>& record) {
  if (text.empty()) {
    record.reset();
    return true;
  }
  // Runs before the parse, so text nested too deeply never reaches the JSON parser.
  if (!JsonInput::CheckDepth(text).empty()) return false;
  const nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded() || !json.is_object()) return false;
  AdsAvailable parsed;
  if (const auto member = json.find("ads_available"); member != json.end()) {
    if (!member->is_boolean()) return false;
    parsed.ads_available = member->get<bool>();
  }
  record = parsed;
  return true;
}

}  // namespace ink
