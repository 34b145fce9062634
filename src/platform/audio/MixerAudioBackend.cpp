/*
 * Plays the sounds of all sources through one SDL output device, whose callback fills each buffer
 * from an AudioMixer. Open starts the device, with the dummy driver as fallback, and the
 * constructor unpauses it. A play request gets its clip's id from Sound, then starts it on the
 * music voice or on an effect channel chosen by FreeChannel, and records the source there. Later
 * calls find a source's sounds through those records. Once the device runs, the mixer is only
 * touched under DeviceLock, because the callback reads it on another thread.
 */
#include "platform/audio/MixerAudioBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/Log.h"

namespace ink {

namespace {

constexpr int deviceRate = 44100;
constexpr int deviceChannels = 2;
constexpr int deviceBufferFrames = 1024;  // about 23 ms: a tap's sound follows the tap
constexpr int firstChannelCount = 16;
constexpr int maxChannelCount = 64;
constexpr int musicVoice = 0;  // the effect channels are the mixer's voices after it

bool mixerOpen = false;

int ToMixerVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * AudioMixer::kMaxVolume));
}

// Channel 0 is voice 1, because voice 0 is the music. Given a channel count, it yields the voice
// count with the music included: 16 channels need 17 voices.
int VoiceOf(int channel) { return channel + 1; }

// What the main thread does to the mixer waits for the audio thread to be between two buffers.
class DeviceLock {
 public:
  explicit DeviceLock(SDL_AudioDeviceID device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  SDL_AudioDeviceID device_;
};

// Starts SDL's audio with whichever driver the hints name, and a 16-bit stereo output on it. SDL converts for
// a device that wants another format, so the mixer always writes this one.
SDL_AudioDeviceID StartDevice(void* mixer, SDL_AudioCallback fill, std::string& error) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    error = SDL_GetError();
    return 0;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = deviceRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = deviceChannels;
  wanted.samples = deviceBufferFrames;
  wanted.callback = fill;
  wanted.userdata = mixer;
  SDL_AudioSpec obtained{};
  // With 0 for the allowed changes SDL keeps to the wanted format, so `obtained` needs no check.
  // The device opens paused, and the callback waits for the constructor to unpause it.
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, 0);
  if (device == 0) {
    error = SDL_GetError();
    // Undoes the init above, so that a second call can start SDL's audio again with another
    // driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  return device;
}

}  // namespace

std::unique_ptr<MixerAudioBackend> MixerAudioBackend::Open(Driver driver, std::filesystem::path dataDir) {
  if (mixerOpen) {
    Log::Error("Audio: the mixer is already open");
    return nullptr;
  }
  auto mixer = std::make_unique<AudioMixer>(deviceRate, deviceBufferFrames);
  // No lock is needed yet: there is no device, so no audio thread.
  mixer->SetVoiceCount(VoiceOf(firstChannelCount));
  std::string systemError;
  bool silent = driver == Driver::Silent;
  SDL_AudioDeviceID device = 0;
  if (!silent) {
    // The callback holds the mixer's bare address, which stays the same when the unique_ptr is
    // moved into the backend below.
    device = StartDevice(mixer.get(), &MixerAudioBackend::FillDevice, systemError);
    silent = device == 0;
  }
  if (silent) {
    // SDL reads this hint while its audio starts, so it has to be set before StartDevice. The
    // override priority makes it win over an environment variable.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    std::string error;
    device = StartDevice(mixer.get(), &MixerAudioBackend::FillDevice, error);
    if (device == 0) {
      // Otherwise a later Open for the system driver would still get the dummy one.
      SDL_ResetHint(SDL_HINT_AUDIODRIVER);
      Log::Error("Audio: cannot open even the silent driver: " + error);
      return nullptr;
    }
    if (driver == Driver::System) Log::Warning("Audio: no sound device (" + systemError + "); playing silently");
  }
  mixerOpen = true;
  return std::unique_ptr<MixerAudioBackend>(
      new MixerAudioBackend(std::move(dataDir), silent, device, std::move(mixer)));
}

MixerAudioBackend::MixerAudioBackend(std::filesystem::path dataDir, bool silent, uint32_t device,
                                     std::unique_ptr<AudioMixer> mixer)
    : dataDir_(std::move(dataDir)), silent_(silent), device_(device), mixer_(std::move(mixer)) {
  if (const char* name = SDL_GetCurrentAudioDriver()) driverName_ = name;
  // Must match the channel count given to the mixer in Open; FreeChannel grows both together.
  voices_.resize(static_cast<size_t>(firstChannelCount));
  SDL_PauseAudioDevice(device_, 0);
  Log::Info("Audio: " + driverName_ + " driver" + (silent_ ? " (silent)" : ""));
}

MixerAudioBackend::~MixerAudioBackend() {
  // The audio thread stops before the mixer it reads goes away.
  SDL_CloseAudioDevice(device_);
  mixer_.reset();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  if (silent_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  mixerOpen = false;
}

// SDL calls this on its audio thread with the device already locked. The byte count becomes stereo
// frames: 4096 bytes / (2 channels * 2 bytes) = 1024.
void MixerAudioBackend::FillDevice(void* mixer, uint8_t* stream, int bytes) {
  static_cast<AudioMixer*>(mixer)->Mix(reinterpret_cast<int16_t*>(stream),
                                       bytes / static_cast<int>(deviceChannels * sizeof(int16_t)));
}

int MixerAudioBackend::Sound(const AudioClip& clip) {
  auto found = sounds_.find(clip.file);
  if (found != sounds_.end()) return found->second;
  MixerSound sound;
  std::string error;
  int id = -1;
  // The file is read before the lock is taken, so a slow disk does not hold up the callback.
  if (!WavFile::Read((dataDir_ / clip.file).string(), sound, error)) {
    Log::Error("Audio: cannot load '" + clip.file + "': " + error);
  } else {
    DeviceLock lock(device_);
    id = mixer_->AddSound(std::move(sound));
  }
  sounds_.emplace(clip.file, id);
  return id;
}

bool MixerAudioBackend::MusicPlaying() const {
  DeviceLock lock(device_);
  return mixer_->Playing(musicVoice);
}

void MixerAudioBackend::Play(ObjectId source, const AudioClip& clip, float volume, bool loop) {
  // A repeated Play restarts the clip instead of doubling it. This comes before loading, so the
  // old clip stops even when the new one cannot be read; one-shots go on.
  StopOwn(source);
  const int sound = Sound(clip);
  if (sound < 0) return;
  // streamOwner_ is not cleared when a clip runs out, so the mixer is asked as well. If source A's
  // music has ended, B may take the voice; while it still sounds, B's clip goes to a channel.
  const bool musicFree = streamOwner_.IsNull() || !MusicPlaying();
  if (musicFree) {
    DeviceLock lock(device_);
    mixer_->Start(musicVoice, sound, ToMixerVolume(volume), loop);
    streamOwner_ = source;
    return;
  }
  PlayOnChannel(source, sound, volume, true, loop);
}

void MixerAudioBackend::PlayOneShot(ObjectId source, const AudioClip& clip, float volume) {
  const int sound = Sound(clip);
  if (sound >= 0) PlayOnChannel(source, sound, volume, false, false);
}

void MixerAudioBackend::PlayOnChannel(ObjectId source, int sound, float volume, bool own, bool loop) {
  // The lock is dropped between choosing the channel and starting it. The channel stays free
  // meanwhile, since voices are started on the main thread only.
  const int channel = FreeChannel();
  DeviceLock lock(device_);
  mixer_->Start(VoiceOf(channel), sound, ToMixerVolume(volume), loop);
  voices_[static_cast<size_t>(channel)] = Voice{source, own, nextSerial_++};
}

// Returns a channel ready for a new sound: an idle one, else the first of a newly grown batch (16,
// then 32, then 64), else one whose sound is cut.
int MixerAudioBackend::FreeChannel() {
  DeviceLock lock(device_);
  for (size_t channel = 0; channel < voices_.size(); ++channel)
    if (!mixer_->Playing(VoiceOf(static_cast<int>(channel)))) return static_cast<int>(channel);
  if (voices_.size() < static_cast<size_t>(maxChannelCount)) {
    const int first = static_cast<int>(voices_.size());
    const int count = std::min(first * 2, maxChannelCount);
    mixer_->SetVoiceCount(VoiceOf(count));
    voices_.resize(static_cast<size_t>(count));
    // The old count is the index of the first new channel: growing from 16 to 32 returns 16.
    return first;
  }
  // Every channel is busy: the oldest one-shot gives way (a source's own clip only when nothing else can).
  size_t oldest = 0;
  for (size_t channel = 1; channel < voices_.size(); ++channel) {
    const Voice& v = voices_[channel];
    const Voice& o = voices_[oldest];
    // A one-shot replaces an own clip as the candidate whatever their age; between two of the same
    // kind the lower serial wins. With an own clip of serial 3 and one-shots 5 and 9, the one-shot
    // 5 is cut.
    if ((o.own && !v.own) || (o.own == v.own && v.serial < o.serial)) oldest = channel;
  }
  mixer_->Halt(VoiceOf(static_cast<int>(oldest)));
  voices_[oldest] = Voice{};
  return static_cast<int>(oldest);
}

// Called with the device locked.
bool MixerAudioBackend::Sounding(int channel, ObjectId source) const {
  // A record outlives its sound: a channel that ran out keeps its source until it is reused, so
  // the mixer has to confirm.
  return voices_[static_cast<size_t>(channel)].source == source && mixer_->Playing(VoiceOf(channel));
}

void MixerAudioBackend::StopOwn(ObjectId source) {
  DeviceLock lock(device_);
  if (streamOwner_ == source) {
    mixer_->Halt(musicVoice);
    // Gives the music voice up, so the next Play from any source can take it.
    streamOwner_ = {};
  }
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (voices_[channel].source == source && voices_[channel].own) {
      mixer_->Halt(VoiceOf(static_cast<int>(channel)));
      voices_[channel] = Voice{};
    }
  }
}

void MixerAudioBackend::Stop(ObjectId source) {
  // Cleared records hold a default source, which a null request must not be matched against.
  if (source.IsNull()) return;
  StopOwn(source);
  // StopOwn has released its lock by now. What is left to halt here are the one-shots.
  DeviceLock lock(device_);
  for (size_t channel = 0; channel < voices_.size(); ++channel) {
    if (voices_[channel].source == source) {
      mixer_->Halt(VoiceOf(static_cast<int>(channel)));
      voices_[channel] = Voice{};
    }
  }
}

void MixerAudioBackend::SetVolume(ObjectId source, float volume) {
  if (source.IsNull()) return;
  const int mixerVolume = ToMixerVolume(volume);
  DeviceLock lock(device_);
  // This may also touch voices that have run out; that has no lasting effect, as Start is given a
  // volume each time.
  if (streamOwner_ == source) mixer_->SetVolume(musicVoice, mixerVolume);
  for (size_t channel = 0; channel < voices_.size(); ++channel)
    if (voices_[channel].source == source) mixer_->SetVolume(VoiceOf(static_cast<int>(channel)), mixerVolume);
}

bool MixerAudioBackend::IsPlaying(ObjectId source) const {
  if (source.IsNull()) return false;
  DeviceLock lock(device_);
  if (streamOwner_ == source && mixer_->Playing(musicVoice)) return true;
  // One-shots do not count: a source with only one-shots sounding is not playing.
  for (size_t channel = 0; channel < voices_.size(); ++channel)
    if (voices_[channel].own && Sounding(static_cast<int>(channel), source)) return true;
  return false;
}

int MixerAudioBackend::SoundingCount(ObjectId source) const {
  if (source.IsNull()) return 0;
  DeviceLock lock(device_);
  int count = streamOwner_ == source && mixer_->Playing(musicVoice) ? 1 : 0;
  for (size_t channel = 0; channel < voices_.size(); ++channel)
    if (Sounding(static_cast<int>(channel), source)) ++count;
  return count;
}

// Answers for the first voice found sounding, the music voice before the channels. The result is a
// whole mixer step divided by kMaxVolume, so it can differ slightly from the volume that was set.
std::optional<float> MixerAudioBackend::DeviceVolume(ObjectId source) const {
  if (source.IsNull()) return std::nullopt;
  DeviceLock lock(device_);
  if (streamOwner_ == source && mixer_->Playing(musicVoice))
    return mixer_->Volume(musicVoice) / float(AudioMixer::kMaxVolume);
  for (size_t channel = 0; channel < voices_.size(); ++channel)
    if (Sounding(static_cast<int>(channel), source))
      return mixer_->Volume(VoiceOf(channel)) / float(AudioMixer::kMaxVolume);
  return std::nullopt;
}

}  // namespace ink
