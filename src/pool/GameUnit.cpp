/*
 * Looks the unit's transform up on first use, then reuses it.
 */
#include "pool/GameUnit.h"

#include "platform/engine/SceneObject.h"

namespace ink {

Transform& GameUnit::TF() {
  if (!tf_) tf_ = &transform();
  return *tf_;
}

}  // namespace ink
