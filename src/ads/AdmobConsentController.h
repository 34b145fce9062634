#pragma once

#include "platform/engine/Behaviour.h"

namespace ink {

// The "Admob" network's consent component: whether the player's consent allows ad requests, whether a consent
// form is required (the settings popup then offers the privacy options), and the reset of the consent
// information that the full reset of the home screen asks for.
//
// First form: the SDK layer is not wired in yet. Consent lives in the SDK, apart from the game's stored keys, so
// until it exists there is nothing to reset, no form is required and no ad may be requested.
class AdmobConsentController : public Behaviour {
 public:
  bool CanRequestAds = false;
  bool isConsentFormRequired = false;

  void ResetConsentInformation();
};

}  // namespace ink
