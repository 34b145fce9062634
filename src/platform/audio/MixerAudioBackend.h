#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioBackend.h"

struct Mix_Chunk;
struct _Mix_Music;

namespace ink {

// The audio device, over SDL2_mixer. A source's own clip goes to the mixer's one music stream, which reads the
// file as it plays (only one source can hold it; a second one's own clip goes to a channel instead); one-shots
// each take a free channel, so they overlap. A source's volume applies to everything it started, including what
// is already sounding. Clips are read from the data directory the first time they are played and kept decoded.
//
// With no sound device (or when asked), SDL's silent "dummy" driver stands in: the same mixing runs in real
// time and nothing is heard, so headless runs behave as the window does.
//
// SDL_mixer is one per process: only one backend can be open at a time. Main thread only.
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

  MixerAudioBackend(std::filesystem::path dataDir, bool silent);

  // Gives back what the mixer's conversion buffer holds beyond the converted sound.
  static void FitToSamples(Mix_Chunk& chunk);
  Mix_Chunk* Chunk(const AudioClip& clip);
  _Mix_Music* Stream(const AudioClip& clip);
  void PlayOnChannel(ObjectId source, Mix_Chunk* chunk, float volume, bool own, int loops);
  int FreeChannel();
  bool Sounding(int channel, ObjectId source) const;
  void StopOwn(ObjectId source);

  std::filesystem::path dataDir_;
  bool silent_ = false;
  std::string driverName_;
  std::vector<Voice> voices_;  // by channel
  uint64_t nextSerial_ = 1;
  ObjectId streamOwner_;
  // A clip that fails to load is remembered as null, so its error is logged once.
  std::unordered_map<std::string, Mix_Chunk*> chunks_;
  std::unordered_map<std::string, _Mix_Music*> streams_;
};

}  // namespace ink
