#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Log.h"

namespace ink {

namespace {

constexpr int deviceRate = 44100;
constexpr int deviceChannels = 2;
constexpr int deviceBufferFrames = 1024;  // about 23 ms: a tap's sound follows the tap
constexpr int firstChannelCount = 16;
constexpr int maxChannelCount = 64;

bool mixerOpen = false;

int ToMixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// Starts SDL's audio with whichever driver the hints name, and the mixer on it.
bool StartMixer(std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return false;
  }
  if (Mix_OpenAudio(deviceRate, MIX_DEFAULT_FORMAT, deviceChannels, deviceBufferFrames) != 0) {
    error = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(Driver driver, std::filesystem::path dataDir) {
  if (mixerOpen) {
    Log::Error("Audio: the mixer is already open");
    return nullptr;
  }
  std::string systemError;
  bool silent = driver == Driver::Silent;
  if (!silent && !StartMixer(systemError)) silent = true;
  if (silent) {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string error;
    if (!StartMixer(error)) {
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      Log::Error("Audio: cannot open even the silent driver: " + error);
      return nullptr;
    }
    if (driver == Driver::System) Log::Warning("Audio: no sound device (" + systemError + "); playing silently");
  }
  mixerOpen = true;
  return std::unique_ptr<MixerAudioBackend>(new MixerAudioBackend(std::move(dataDir), silent));
}

MixerAudioBackend::MixerAudioBackend(std::filesystem::path dataDir, bool silent)
    : dataDir_(std::move(dataDir)), silent_(silent) {
  if (const char* name = SDL_GetCurrentAudioDriver()) driverName_ = name;
  voices_.resize(static_cast<size_t>(Mix_AllocateChannels(firstChannelCount)));
  Log::Info("Audio: " + driverName_ + " driver" + (silent_ ? " (silent)" : ""));
}

MixerAudioBackend::~MixerAudioBackend() {
  // Nothing may be mixing from a sample that is about to be freed.
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (auto& [file, chunk] : chunks_)
    if (chunk) Mix_FreeChunk(chunk);
  for (auto& [file, stream] : streams_)
    if (stream) Mix_FreeMusic(stream);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (silent_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  mixerOpen = false;
}

void MixerAudioBackend::FitToSamples(Mix_Chunk& chunk) {
  // The mixer converts a sound to the device's format in a buffer sized for the worst conversion, several times
  // what the converted samples take, and keeps all of it for as long as the sound is loaded.
  if (!chunk.allocated || chunk.alen == 0) return;
  if (void* fitted = SDL_realloc(chunk.abuf, chunk.alen)) chunk.abuf = static_cast<Uint8*>(fitted);
}

Mix_Chunk* MixerAudioBackend::Chunk(const AudioClip& clip) {
  auto found = chunks_.find(clip.file);
  if (found != chunks_.end()) return found->second;
  Mix_Chunk* chunk = Mix_LoadWAV((dataDir_ / clip.file).string().c_str());
  if (!chunk) Log::Error("Audio: cannot load '" + clip.file + "': " + Mix_GetError());
  else FitToSamples(*chunk);
  chunks_.emplace(clip.file, chunk);
  return chunk;
}

Mix_Music* MixerAudioBackend::Stream(const AudioClip& clip) {
  auto found = streams_.find(clip.file);
  if (found != streams_.end()) return found->second;
  Mix_Music* stream = Mix_LoadMUS((dataDir_ / clip.file).string().c_str());
  if (!stream) Log::Error("Audio: cannot load '" + clip.file + "': " + Mix_GetError());
  streams_.emplace(clip.file, stream);
  return stream;
}

void MixerAudioBackend::Play(ObjectId source, const AudioClip& clip, float volume, bool loop) {
  StopOwn(source);
  const bool streamFree = streamOwner_.IsNull() || !Mix_PlayingMusic();
  if (streamFree) {
    Mix_Music* stream = Stream(clip);
    if (!stream) return;
    Mix_VolumeMusic(ToMixerVolume(volume));
    // 1 plays once on every SDL_mixer version (some read 0 as "never").
    if (Mix_PlayMusic(stream, loop ? -1 : 1) != 0) {
      Log::Error("Audio: cannot play '" + clip.file + "': " + Mix_GetError());
      return;
    }
    streamOwner_ = source;
    return;
  }
  if (Mix_Chunk* chunk = Chunk(clip)) PlayOnChannel(source, chunk, volume, true, loop ? -1 : 0);
}

void MixerAudioBackend::PlayOneShot(ObjectId source, const AudioClip& clip, float volume) {
  if (Mix_Chunk* chunk = Chunk(clip)) PlayOnChannel(source, chunk, volume, false, 0);
}

void MixerAudioBackend::PlayOnChannel(ObjectId source, Mix_Chunk* chunk, float volume, bool own, int loops) {
  const int channel = FreeChannel();
  // The volume goes on before the sound, so not one sample sounds at the channel's previous volume.
  Mix_Volume(channel, ToMixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk, loops) < 0) {
    Log::Error(std::string("Audio: cannot play a sound: ") + Mix_GetError());
    return;
  }
  voices_[static_cast<size_t>(channel)] = Voice{source, own, nextSerial_++};
}

int MixerAudioBackend::FreeChannel() {
  for (size_t channel = 0; channel < voices_.size(); ++channel)
    if (!Mix_Playing(static_cast<int>(channel))) return static_cast<int>(channel);
  if (voices_.size() < static_cast<size_t>(maxChannelCount)) {
    const int first = static_cast<int>(voices_.size());
    voices_.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(first * 2, maxChannelCount))));
    if (static_cast<int>(voices_.size()) > first) return first;
  }
  // Every channel is busy: the oldest one-shot gives way (a source's own clip only when nothing else can).
  size_t oldest = 0;
  for (size_t channel = 1; channel < voices_.size(); ++channel) {
    const Voice& v = voices_[channel];
    const Voice& o = voices_[oldest];
    if ((o.own && !v.own) || (o.own == v.own && v.serial < o.serial)) oldest = channel;
  }
  Mix_HaltChannel(static_cast<int>(oldest));
  voices_[oldest] = Voice{};
  return static_cast<int>(oldest);
}

bool MixerAudioBackend::Sounding(int channel, ObjectId source) const {
  return voices_[static_cast<size_t>(channel)].source == source && Mix_Playing(channel);
}

void MixerAudioBackend::StopOwn(ObjectId source) {
  if (streamOwner_ == source) {
    Mix_HaltMusic();
    streamOwner_ = {};
  }
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (voices_[channel].source == source && voices_[channel].own) {
      Mix_HaltChannel(static_cast<int>(channel));
      voices_[channel] = Voice{};
    }
  }
}

void MixerAudioBackend::Stop(ObjectId source) {
  if (source.IsNull()) return;
  StopOwn(source);
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (voices_[channel].source == source) {
      Mix_HaltChannel(static_cast<int>(channel));
      voices_[channel] = Voice{};
    }
  }
}

void MixerAudioBackend::SetVolume(ObjectId source, float volume) {
  if (source.IsNull()) return;
  const int mixerVolume = ToMixerVolume(volume);
  if (streamOwner_ == source) Mix_VolumeMusic(mixerVolume);
  for (size_t channel = 0; channel < voices_.size(); ++channel)
    if (voices_[channel].source == source) Mix_Volume(static_cast<int>(channel), mixerVolume);
}

bool MixerAudioBackend::IsPlaying(ObjectId source) const {
  if (source.IsNull()) return false;
  if (streamOwner_ == source && Mix_PlayingMusic()) return true;
  for (size_t channel = 0; channel < voices_.size(); ++channel)
    if (voices_[channel].own && Sounding(static_cast<int>(channel), source)) return true;
  return false;
}

int MixerAudioBackend::SoundingCount(ObjectId source) const {
  if (source.IsNull()) return 0;
  int count = streamOwner_ == source && Mix_PlayingMusic() ? 1 : 0;
  for (size_t channel = 0; channel < voices_.size(); ++channel)
    if (Sounding(static_cast<int>(channel), source)) ++count;
  return count;
}

std::optional<float> MixerAudioBackend::DeviceVolume(ObjectId source) const {
  if (source.IsNull()) return std::nullopt;
  if (streamOwner_ == source && Mix_PlayingMusic()) return Mix_VolumeMusic(-1) / float(MIX_MAX_VOLUME);
  for (size_t channel = 0; channel < voices_.size(); ++channel)
    if (Sounding(static_cast<int>(channel), source))
      return Mix_Volume(static_cast<int>(channel), -1) / float(MIX_MAX_VOLUME);
  return std::nullopt;
}

}  // namespace ink
