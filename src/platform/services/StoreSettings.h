#pragma once

#include "platform/services/Settings.h"

namespace ink {

// The store part of the settings, set by the app at start-up for the buttons that send the player to the game's
// store page (rate, update, feedback), which have no other way to reach the loaded settings. Until it is set the
// address is empty, and opening it only logs the opener's warning. Main thread only.
class StoreSettings {
 public:
  static void Set(Settings::Store store);
  static const Settings::Store& Get();

  // Hands the store page address to the system's opener (ExternalOpener); what happens there is not observed.
  static void OpenStorePage();

 private:
  static Settings::Store& Storage();
};

}  // namespace ink
