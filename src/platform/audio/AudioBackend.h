#pragma once

#include <cstdint>

#include "platform/engine/ObjectId.h"

namespace ink {

struct AudioClip;

// Where sources send their sound. The app installs the device backend; with none installed (headless runs and
// most tests) sources keep their state and nothing is heard.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  // `source` identifies the AudioSource so that Stop and SetVolume reach what it started.
  virtual void Play(ObjectId source, const AudioClip& clip, float volume, bool loop) = 0;
  virtual void PlayOneShot(ObjectId source, const AudioClip& clip, float volume) = 0;
  virtual void Stop(ObjectId source) = 0;
  virtual void SetVolume(ObjectId source, float volume) = 0;
  virtual bool IsPlaying(ObjectId source) const = 0;

  static AudioBackend* Current() { return current_; }
  static void Install(AudioBackend* backend) { current_ = backend; }

 private:
  static inline AudioBackend* current_ = nullptr;
};

}  // namespace ink
