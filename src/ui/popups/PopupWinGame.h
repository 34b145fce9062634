#pragma once

#include "platform/engine/Behaviour.h"

namespace ink {

// The popup that closes a won level.
class PopupWinGame : public Behaviour {};

}  // namespace ink
