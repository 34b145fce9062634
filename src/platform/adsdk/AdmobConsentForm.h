#pragma once

#include <functional>
#include <optional>

#include "platform/adsdk/AdmobFormError.h"

namespace ink {

// The "Admob" SDK's consent form and privacy options form, drawn over the game until the player answers.
class AdmobConsentForm {
 public:
  // Shows the consent form only when the status is Required; otherwise answers at once without an error. The
  // callback runs once the player has answered (the status is then Obtained), or with an error.
  static void LoadAndShowConsentFormIfRequired(std::function<void(std::optional<AdmobFormError>)> onDone);
  // The same form, to change an answer; an error when privacy options are not required.
  static void ShowPrivacyOptionsForm(std::function<void(std::optional<AdmobFormError>)> onDone);
};

}  // namespace ink
