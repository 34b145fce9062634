#pragma once

#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/AdmobAppState.h"

namespace ink {

// Tells the game when the whole app moves between background and foreground (the window minimised and
// restored; on a phone, the app left and resumed). Raised on the main thread as the engine learns of it.
class AdmobAppStateEventNotifier {
 public:
  static AdEvent<AdmobAppState>& AppStateChanged();
};

}  // namespace ink
