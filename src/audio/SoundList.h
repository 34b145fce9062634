#pragma once

#include <string>

#include "platform/audio/AudioClip.h"

namespace ink {

// One named clip of the sound manager's lists.
struct SoundList {
  std::string name;
  AudioClip clip;
};

}  // namespace ink
