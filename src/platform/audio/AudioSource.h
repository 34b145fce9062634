#pragma once

#include <optional>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace ink {

// One voice of the game: its own clip (music, or nothing), a volume, and overlapping one-shots. Volume is the
// only mute: a silent source still takes every request.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  std::optional<AudioClip> clip;
  bool loop = false;

  float Volume() const { return volume_; }
  void SetVolume(float volume);
  void Play();          // the source's own clip, from its start
  void Stop();          // its own clip and every one-shot still sounding
  void PlayOneShot(const AudioClip& oneShot);
  bool IsPlaying() const;

 private:
  float volume_ = 1.0f;
  bool playing_ = false;  // without a device: whether the own clip was started and not stopped
};

}  // namespace ink
