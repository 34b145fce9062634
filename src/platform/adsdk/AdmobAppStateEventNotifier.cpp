/*
 * Holds the single app-state event, created on first use.
 */
#include "platform/adsdk/AdmobAppStateEventNotifier.h"

namespace ink {

AdEvent<AdmobAppState>& AdmobAppStateEventNotifier::AppStateChanged() {
  static AdEvent<AdmobAppState> event;
  return event;
}

}  // namespace ink
