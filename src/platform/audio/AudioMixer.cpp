/*
 * Mixes voices into interleaved stereo using integer arithmetic. Sounds are registered first and
 * then started on a voice by id; Mix clears a block of 32-bit sums, lets AddVoice add each active
 * voice to it, and scales and clamps the result into the output. A voice's sound index doubles as
 * its playing flag, so halting, a failed start and reaching the end all just set it to -1.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <utility>

namespace ink {

namespace {

// One source frame is 65536 position units; the low 16 bits tell how far the position is towards
// the next frame.
constexpr int kFractionBits = 16;
constexpr uint64_t kFractionMask = (uint64_t{1} << kFractionBits) - 1;

}  // namespace

// The lower limits matter: a rate of zero would divide by zero in Start, and an empty block would
// keep Mix looping forever.
AudioMixer::AudioMixer(int deviceRate, int blockFrames)
    : deviceRate_(std::max(deviceRate, 1)), sum_(static_cast<size_t>(std::max(blockFrames, 1)) * 2) {}

int AudioMixer::AddSound(MixerSound sound) {
  sound.channels = std::clamp(sound.channels, 1, 2);
  sound.rate = std::max(sound.rate, 1);
  sounds_.push_back(std::move(sound));
  return static_cast<int>(sounds_.size()) - 1;
}

void AudioMixer::SetVoiceCount(int count) {
  if (count > VoiceCount()) voices_.resize(static_cast<size_t>(count));
}

void AudioMixer::Start(int voice, int sound, int volume, bool loop) {
  if (!Has(voice)) return;
  Voice& v = voices_[static_cast<size_t>(voice)];
  v.volume = std::clamp(volume, 0, kMaxVolume);
  const bool known = sound >= 0 && sound < static_cast<int>(sounds_.size());
  // An unknown or empty sound silences the voice, even if it was playing, yet the new volume is
  // kept.
  if (!known || sounds_[static_cast<size_t>(sound)].Frames() == 0) {
    v.sound = -1;
    return;
  }
  v.sound = sound;
  v.position = 0;
  // A 22050 sound on a 44100 device gets 32768, half a source frame per output frame.
  v.step = (static_cast<uint64_t>(sounds_[static_cast<size_t>(sound)].rate) << kFractionBits) /
           static_cast<uint64_t>(deviceRate_);
  // A zero step would never advance, so the voice would hold its first frame and not end.
  if (v.step == 0) v.step = 1;
  v.loop = loop;
}

void AudioMixer::Halt(int voice) {
  if (Has(voice)) voices_[static_cast<size_t>(voice)].sound = -1;
}

bool AudioMixer::Playing(int voice) const { return Has(voice) && voices_[static_cast<size_t>(voice)].sound >= 0; }

void AudioMixer::SetVolume(int voice, int volume) {
  if (Has(voice)) voices_[static_cast<size_t>(voice)].volume = std::clamp(volume, 0, kMaxVolume);
}

int AudioMixer::Volume(int voice) const { return Has(voice) ? voices_[static_cast<size_t>(voice)].volume : 0; }

void AudioMixer::AddVoice(Voice& voice, int frames) {
  const MixerSound& sound = sounds_[static_cast<size_t>(voice.sound)];
  const uint64_t length = sound.Frames();
  const size_t channels = static_cast<size_t>(sound.channels);
  const int16_t* samples = sound.samples.data();
  for (int i = 0; i < frames; ++i) {
    uint64_t frame = voice.position >> kFractionBits;
    if (frame >= length) {
      if (!voice.loop) {
        voice.sound = -1;
        return;
      }
      voice.position -= length << kFractionBits;
      frame = voice.position >> kFractionBits;
    }
    // The frame after the last is the first again when looping, else the last held.
    const uint64_t next = frame + 1 < length ? frame + 1 : (voice.loop ? 0 : frame);
    const int32_t fraction = static_cast<int32_t>(voice.position & kFractionMask);
    for (size_t side = 0; side < 2; ++side) {
      // Mono has only channel 0, so both sides read it.
      const size_t c = std::min(side, channels - 1);
      const int32_t a = samples[frame * channels + c];
      const int32_t b = samples[next * channels + c];
      // The product needs 64 bits: a difference of up to 65535 times a fraction of up to 65535
      // overflows 32. From 100 to 200 at fraction 32768 gives 150.
      const int32_t value = a + static_cast<int32_t>((static_cast<int64_t>(b - a) * fraction) >> kFractionBits);
      // The sum keeps the volume factor. One voice adds at most 32768 * 128 in size, so 512
      // full-scale voices still fit.
      sum_[static_cast<size_t>(i) * 2 + side] += value * voice.volume;
    }
    voice.position += voice.step;
  }
}

// With a block of 512, a request for 1200 frames runs as 512, 512 and 176; voices keep their
// positions between passes.
void AudioMixer::Mix(int16_t* out, int frames) {
  const int block = static_cast<int>(sum_.size() / 2);
  while (frames > 0) {
    const int count = std::min(frames, block);
    std::fill(sum_.begin(), sum_.begin() + count * 2, 0);
    for (Voice& voice : voices_)
      if (voice.sound >= 0) AddVoice(voice, count);
    // Dividing after the summing takes out the volume scale once, and loud mixes are clipped
    // rather than wrapped: 30000 + 30000 at full volume gives 32767.
    for (int i = 0; i < count * 2; ++i)
      out[i] = static_cast<int16_t>(std::clamp(sum_[static_cast<size_t>(i)] / kMaxVolume, -32768, 32767));
    out += count * 2;
    frames -= count;
  }
}

}  // namespace ink
