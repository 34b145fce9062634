/*
 * Loads a WAV file through SDL and turns it into interleaved 16-bit samples with one or two
 * channels. `sound` is written only after the last step that can report an error.
 */
#include "platform/audio/WavFile.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ink {

bool WavFile::Read(const std::string& path, MixerSound& sound, std::string& error) {
  SDL_AudioSpec wav{};
  Uint8* data = nullptr;
  Uint32 bytes = 0;
  if (!SDL_LoadWAV(path.c_str(), &wav, &data, &bytes)) {
    error = SDL_GetError();
    return false;
  }
  const Uint8 channels = std::min<Uint8>(wav.channels, 2);
  SDL_AudioCVT cvt;
  // The rate is the same on both sides, so SDL does not resample. The result is negative for an
  // unsupported conversion and 0 when none is needed.
  const int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, channels, wav.freq);
  if (built < 0) {
    error = SDL_GetError();
    SDL_FreeWAV(data);
    return false;
  }
  if (built == 0) {
    // Already the mixer's form: one copy straight into the sound, so that a long loop is held twice at most
    // while it loads, not three times.
    sound.samples.resize(bytes / sizeof(int16_t) / channels * channels);
    // The size was rounded down to whole frames: 10 bytes of stereo are 5 samples, of which 4 are
    // kept.
    std::memcpy(sound.samples.data(), data, sound.samples.size() * sizeof(int16_t));
    SDL_FreeWAV(data);
  } else {
    cvt.len = static_cast<int>(bytes);
    // SDL converts in place and may need len_mult times the input's size on the way; len_cvt is
    // the final length.
    std::vector<Uint8> converted(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(converted.data(), data, bytes);
    SDL_FreeWAV(data);
    cvt.buf = converted.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      error = SDL_GetError();
      return false;
    }
    converted.resize(static_cast<size_t>(cvt.len_cvt));
    sound.samples.resize(converted.size() / sizeof(int16_t) / channels * channels);
    std::memcpy(sound.samples.data(), converted.data(), sound.samples.size() * sizeof(int16_t));
  }
  sound.channels = channels;
  sound.rate = wav.freq;
  return true;
}

}  // namespace ink
