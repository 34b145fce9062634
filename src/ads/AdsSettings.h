#pragma once

#include "platform/services/Settings.h"

namespace ink {

// The ads part of the settings (unit ids, request keyword, the "Applovin" SDK key), set by the app at start-up for
// the ads controller, which has no other way to reach the loaded settings. Until it is set every id is empty and
// the SDKs refuse the requests. Main thread only.
class AdsSettings {
 public:
  static void Set(Settings::Ads ads);
  static const Settings::Ads& Get();

 private:
  static Settings::Ads& Storage();
};

}  // namespace ink
