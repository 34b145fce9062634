#pragma once

#include <string>

#include "platform/audio/AudioMixer.h"

namespace ink {

// WAV files read for the mixer: any sample format SDL reads becomes 16-bit, at the file's own rate, mono kept
// as mono and more than two channels brought down to stereo.
class WavFile {
 public:
  // On failure `sound` is left as it was and `error` says why.
  static bool Read(const std::string& path, MixerSound& sound, std::string& error);
};

}  // namespace ink
