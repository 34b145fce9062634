#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioMixer.h"

namespace ink {

// The audio device: SDL's audio output fed by our own AudioMixer. A source's own clip goes to the one music
// voice, which the effect channels never cut (only one source can hold it; a second one's own clip goes to a
// channel instead); one-shots each take a free channel, so they overlap. A source's volume applies to
// everything it started, including what is already sounding. Clips (WAV files) are read from the data directory
// the first time they are played and kept as 16-bit samples.
//
// With no sound device (or when asked), SDL's silent "dummy" driver stands in: the same mixing runs in real
// time and nothing is heard, so headless runs behave as the window does.
//
// Only one backend can be open at a time. Main thread only; the mixing runs on SDL's audio thread.
class MixerAudioBackend : public AudioBackend {
 public:
  enum class Driver {
    System,  // the platform's device, else the silent driver
    Silent,  // the silent driver
  };

  // nullptr, after an error line, when not even the silent driver can be opened or a backend is already open.
  static std::unique_ptr<MixerAudioBackend> Open(Driver driver, std::filesystem::path dataDir);
  ~MixerAudioBackend() override;
  MixerAudioBackend(const MixerAudioBackend&) = delete;
  MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

  void Play(ObjectId source, const AudioClip& clip, float volume, bool loop) override;
  void PlayOneShot(ObjectId source, const AudioClip& clip, float volume) override;
  void Stop(ObjectId source) override;
  void SetVolume(ObjectId source, float volume) override;
  bool IsPlaying(ObjectId source) const override;

  bool IsSilent() const { return silent_; }
  const std::string& DriverName() const { return driverName_; }
  // What the device is doing for a source: its sounds still sounding (its own clip and its one-shots), and the
  // volume the mixer applies to them (nothing when none is sounding).
  int SoundingCount(ObjectId source) const;
  std::optional<float> DeviceVolume(ObjectId source) const;

 private:
  struct Voice {
    ObjectId source;
    bool own = false;     // the source's own clip rather than a one-shot
    uint64_t serial = 0;  // start order, so the oldest one-shot is the one cut when every channel is busy
  };

  MixerAudioBackend(std::filesystem::path dataDir, bool silent, uint32_t device, std::unique_ptr<AudioMixer> mixer);

  static void FillDevice(void* mixer, uint8_t* stream, int bytes);
  // The clip's sound in the mixer, or -1 when its file cannot be read.
  int Sound(const AudioClip& clip);
  void PlayOnChannel(ObjectId source, int sound, float volume, bool own, bool loop);
  int FreeChannel();
  bool Sounding(int channel, ObjectId source) const;
  void StopOwn(ObjectId source);
  bool MusicPlaying() const;

  std::filesystem::path dataDir_;
  bool silent_ = false;
  std::string driverName_;
  uint32_t device_ = 0;
  std::unique_ptr<AudioMixer> mixer_;  // its own address, which the audio thread holds
  std::vector<Voice> voices_;          // by channel
  uint64_t nextSerial_ = 1;
  ObjectId streamOwner_;
  // A clip that fails to load is remembered as -1, so its error is logged once.
  std::unordered_map<std::string, int> sounds_;
};

}  // namespace ink
