/*
 * Compares a key with the last one and adopts it on a miss, so callers must then refill the
 * triangles.
 */
#include "platform/ui/UiShapeCache.h"

namespace ink {

UiShapeCache& UiShapeCache::operator=(const UiShapeCache&) {
  valid_ = false;
  triangles_.Clear();
  return *this;
}

bool UiShapeCache::Holds(const Key& key) {
  if (valid_ && key == key_) return true;
  key_ = key;
  valid_ = true;
  triangles_.Clear();
  return false;
}

}  // namespace ink
