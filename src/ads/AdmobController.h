#pragma once

#include "platform/engine/Behaviour.h"

namespace ink {

// The "Admob" network's start-up component: it initialises the SDK once consent allows it, and opens the
// network's privacy options form for the settings popup.
//
// First form: the SDK layer is not wired in yet, so there is no form to open and ShowPrivacyOptionsForm does
// nothing. The settings popup only offers the button when the consent component says a form is required, which
// it never does yet, so no player can press a button that does nothing.
class AdmobController : public Behaviour {
 public:
  void ShowPrivacyOptionsForm();
};

}  // namespace ink
