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
  const int built = SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, channels, wav.freq);
  if (built < 0) {
    error = SDL_GetError();
    SDL_FreeWAV(data);
    return false;
  }
  std::vector<Uint8> converted;
  if (built == 0) {
    converted.assign(data, data + bytes);
  } else {
    cvt.len = static_cast<int>(bytes);
    converted.resize(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(converted.data(), data, bytes);
    cvt.buf = converted.data();
    if (SDL_ConvertAudio(&cvt) != 0) {
      error = SDL_GetError();
      SDL_FreeWAV(data);
      return false;
    }
    converted.resize(static_cast<size_t>(cvt.len_cvt));
  }
  SDL_FreeWAV(data);
  sound.channels = channels;
  sound.rate = wav.freq;
  sound.samples.resize(converted.size() / sizeof(int16_t) / channels * channels);
  std::memcpy(sound.samples.data(), converted.data(), sound.samples.size() * sizeof(int16_t));
  return true;
}

}  // namespace ink
