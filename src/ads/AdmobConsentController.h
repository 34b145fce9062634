#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Behaviour.h"

namespace ink {

// The "Admob" network's consent component: whether the player's consent allows ad requests, whether a consent
// form is required (the settings popup then offers the privacy options), and the reset of the consent
// information that the full reset of the home screen asks for.
class AdmobConsentController : public Behaviour {
 public:
  using Finished = std::function<void(std::optional<std::string> errorMessage)>;

  bool CanRequestAds = false;
  bool isConsentFormRequired = false;

  // Updates the consent information and, when ads may not be requested yet, shows the consent form if the SDK
  // requires it. `onDone` gets the error's message, or none.
  void GatherConsent(Finished onDone);
  void ResetConsentInformation();
};

}  // namespace ink
