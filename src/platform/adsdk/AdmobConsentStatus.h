#pragma once

#include <optional>
#include <string_view>

namespace ink {

// Where the player's consent to ad requests stands, as the "Admob" SDK reports it.
enum class AdmobConsentStatus {
  Unknown,      // not yet determined: no consent information update has answered
  NotRequired,  // the player's region asks for no consent
  Required,     // consent is asked for and the player has not answered yet
  Obtained,     // the player answered the consent form
};

// "unknown", "notRequired", "required", "obtained": the names the SDK's own file uses.
std::string_view AdmobConsentStatusName(AdmobConsentStatus status);
std::optional<AdmobConsentStatus> AdmobConsentStatusFromName(std::string_view name);

}  // namespace ink
