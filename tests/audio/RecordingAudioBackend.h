#pragma once

#include <string>
#include <vector>

#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioClip.h"

namespace ink::test {

// Stands in for the audio device, installed for its lifetime: keeps every request in order, and answers
// IsPlaying as a device would for a clip that never ends.
class RecordingAudioBackend : public AudioBackend {
 public:
  enum class Kind { Play, OneShot, Stop, Volume };
  struct Call {
    Kind kind;
    ObjectId source;
    std::string file;  // Play and OneShot
    float volume = 0;  // Play, OneShot and Volume
    bool loop = false;
  };

  RecordingAudioBackend() { AudioBackend::Install(this); }
  ~RecordingAudioBackend() override { AudioBackend::Install(nullptr); }

  void Play(ObjectId source, const AudioClip& clip, float volume, bool loop) override {
    calls.push_back({Kind::Play, source, clip.file, volume, loop});
  }
  void PlayOneShot(ObjectId source, const AudioClip& clip, float volume) override {
    calls.push_back({Kind::OneShot, source, clip.file, volume, false});
  }
  void Stop(ObjectId source) override { calls.push_back({Kind::Stop, source, "", 0, false}); }
  void SetVolume(ObjectId source, float volume) override {
    calls.push_back({Kind::Volume, source, "", volume, false});
  }
  bool IsPlaying(ObjectId source) const override {
    for (auto it = calls.rbegin(); it != calls.rend(); ++it)
      if (it->source == source && (it->kind == Kind::Play || it->kind == Kind::Stop)) return it->kind == Kind::Play;
    return false;
  }

  std::vector<Call> Of(Kind kind) const {
    std::vector<Call> out;
    for (const Call& c : calls)
      if (c.kind == kind) out.push_back(c);
    return out;
  }

  std::vector<Call> calls;
};

}  // namespace ink::test
