/*
 * Runs the stored removers in the order they were added, then drops them so that a repeated call
 * does nothing.
 */
#include "ads/AdEventSubscriptions.h"

namespace ink {

void AdEventSubscriptions::RemoveAll() {
  for (const std::function<void()>& remove : removers_) remove();
  removers_.clear();
}

}  // namespace ink
