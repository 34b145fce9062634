#pragma once

namespace ink {

// What a consent information update says about the player.
struct AdmobConsentRequestParameters {
  bool tagForUnderAgeOfConsent = false;  // true: the player is under the age of consent
};

}  // namespace ink
