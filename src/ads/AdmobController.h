#pragma once

#include "platform/engine/Behaviour.h"

namespace ink {

// The "Admob" network's start-up component: on its first frame it gathers consent and initialises the SDK (at
// most once per process), which starts the ads controller; it also opens the network's privacy options form for
// the settings popup.
class AdmobController : public Behaviour {
 public:
  void OnStart() override;
  void ShowPrivacyOptionsForm();

 private:
  void InitializeOnce();
  static bool& InitializedGuard();
};

}  // namespace ink
