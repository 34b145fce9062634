#include "platform/adsdk/AppStateWatcher.h"

#include "platform/adsdk/AdmobAppStateEventNotifier.h"

namespace ink {

void AppStateWatcher::OnAppPause(bool paused) {
  // Raised at once: the window loop stops running frames while minimised, so a queued event would only arrive
  // after the app came back.
  AdmobAppStateEventNotifier::AppStateChanged().Raise(paused ? AdmobAppState::Background : AdmobAppState::Foreground);
}

}  // namespace ink
