#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ink {

// One sound's 16-bit samples, at its own rate and with its own channel count (1 or 2, interleaved).
struct MixerSound {
  std::vector<int16_t> samples;
  int channels = 1;
  int rate = 44100;

  size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Adds voices into 16-bit stereo at the device's rate. Each voice plays one sound once or looping, at a volume
// from 0 to kMaxVolume that it keeps across sounds; a sound at another rate is stepped through with linear
// interpolation, and mono goes to both sides. Sounds stay in their file's form, so a long music loop costs what
// its file does rather than four times that once widened to the device's rate and channels.
//
// Not thread-safe: the owner runs Mix on the audio thread and everything else under the device's lock.
class AudioMixer {
 public:
  static constexpr int kMaxVolume = 128;

  // `blockFrames` is the most Mix adds up in one pass; longer requests are mixed in passes of that size.
  AudioMixer(int deviceRate, int blockFrames);

  // The sound's id for Start.
  int AddSound(MixerSound sound);
  // Voices are only ever added; a voice beyond the count is ignored.
  void SetVoiceCount(int count);
  int VoiceCount() const { return static_cast<int>(voices_.size()); }

  void Start(int voice, int sound, int volume, bool loop);
  void Halt(int voice);
  bool Playing(int voice) const;
  void SetVolume(int voice, int volume);
  int Volume(int voice) const;

  // Writes `frames` stereo frames (left, right) of every playing voice added together.
  void Mix(int16_t* out, int frames);

 private:
  struct Voice {
    int sound = -1;           // -1 when silent
    uint64_t position = 0;    // in the sound's frames, 16.16 fixed point
    uint64_t step = 0;        // source frames per device frame, 16.16
    int volume = kMaxVolume;
    bool loop = false;
  };

  bool Has(int voice) const { return voice >= 0 && voice < VoiceCount(); }
  void AddVoice(Voice& voice, int frames);

  int deviceRate_;
  std::vector<MixerSound> sounds_;
  std::vector<Voice> voices_;
  std::vector<int32_t> sum_;  // one block of left/right sums, so mixing allocates nothing
};

}  // namespace ink
