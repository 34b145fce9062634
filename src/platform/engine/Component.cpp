/*
 * Defined here because the header only forward-declares SceneObject.
 */
#include "platform/engine/Component.h"

#include "platform/engine/SceneObject.h"

namespace ink {

Transform& Component::transform() const { return owner_->transform(); }

}  // namespace ink
