#pragma once

#include "platform/engine/Behaviour.h"

namespace ink {

// The popup that offers the store page when a newer version is published.
class PopupUpdateNewVersion : public Behaviour {};

}  // namespace ink
