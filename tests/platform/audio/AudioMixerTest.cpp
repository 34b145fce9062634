/*
 * Checks the mixer without an audio device, by mixing into a buffer and comparing exact 16-bit
 * samples. Each test sets the number of voices, adds a sound, starts it on a voice and pulls
 * frames through MixFrames. Every pull moves the sounding voices on, so a second call continues
 * where the first stopped.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/audio/AudioMixer.h"

namespace ink {
namespace {

// Device rate and default sound rate are equal, so one source frame gives one output frame unless
// a test says otherwise.
constexpr int kRate = 44100;

MixerSound Mono(std::vector<int16_t> samples, int rate = kRate) { return MixerSound{std::move(samples), 1, rate}; }

// Mixes `frames` frames and returns them as left, right, left, right...
std::vector<int16_t> MixFrames(AudioMixer& mixer, int frames) {
  // The buffer is filled with a non-zero value so that samples the mixer fails to write cannot
  // pass for silence.
  std::vector<int16_t> out(static_cast<size_t>(frames) * 2, 12345);
  mixer.Mix(out.data(), frames);
  return out;
}

// Enough for mono sounds, which put the same value on both sides.
std::vector<int16_t> Left(const std::vector<int16_t>& stereo) {
  std::vector<int16_t> left;
  for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  return left;
}

TEST(AudioMixer, MonoGoesToBothSidesAndASoundAtHalfTheRateIsInterpolated) {
  AudioMixer mixer(kRate, 64);
  mixer.SetVoiceCount(1);
  mixer.Start(0, mixer.AddSound(Mono({0, 1000, 3000}, kRate / 2)), AudioMixer::kMaxVolume, false);
  // Three source frames at half the rate fill six device frames; the last two must be silence.
  const std::vector<int16_t> out = MixFrames(mixer, 8);
  // Each source frame lasts two device frames; between two frames is their mean, the last is held.
  EXPECT_EQ(out, (std::vector<int16_t>{0, 0, 500, 500, 1000, 1000, 2000, 2000, 3000, 3000, 3000, 3000, 0, 0, 0, 0}));
  EXPECT_FALSE(mixer.Playing(0)) << "a sound played once ends with its last frame";
}

TEST(AudioMixer, StereoKeepsItsSidesApart) {
  AudioMixer mixer(kRate, 64);
  mixer.SetVoiceCount(1);
  mixer.Start(0, mixer.AddSound(MixerSound{{100, -100, 200, -200}, 2, kRate}), AudioMixer::kMaxVolume, false);
  EXPECT_EQ(MixFrames(mixer, 3), (std::vector<int16_t>{100, -100, 200, -200, 0, 0}));
}

TEST(AudioMixer, ALoopingVoiceWrapsAroundAndKeepsPlaying) {
  AudioMixer mixer(kRate, 4);  // blocks shorter than the request, so a loop spans several passes
  mixer.SetVoiceCount(1);
  mixer.Start(0, mixer.AddSound(Mono({10, 20, 30})), AudioMixer::kMaxVolume, true);
  // With blocks of 4, ten frames take passes of 4, 4 and 2, so the three-sample loop wraps inside
  // blocks as well as across them.
  EXPECT_EQ(Left(MixFrames(mixer, 10)), (std::vector<int16_t>{10, 20, 30, 10, 20, 30, 10, 20, 30, 10}));
  EXPECT_TRUE(mixer.Playing(0));
  mixer.Halt(0);
  EXPECT_FALSE(mixer.Playing(0));
  EXPECT_EQ(Left(MixFrames(mixer, 2)), (std::vector<int16_t>{0, 0}));
}

TEST(AudioMixer, VoicesAddAtTheirVolumesAndTheSumIsClippedToSixteenBits) {
  struct Case {
    const char* what;
    int16_t a, b;
    int volumeA, volumeB;
    int16_t expected;
  };
  // Volume is a fraction of 128: 1000 at 64 gives 1000 * 64 / 128 = 500. The sum is clipped, not
  // wrapped: 30000 + 30000 = 60000 becomes 32767.
  const Case cases[] = {
      {"half volume", 1000, 0, 64, 0, 500},
      {"silent voice still plays, adds nothing", 1000, 3000, 128, 0, 1000},
      {"two voices add", 1000, -300, 128, 128, 700},
      {"loud sum clips high", 30000, 30000, 128, 128, 32767},
      {"loud sum clips low", -30000, -30000, 128, 128, -32768},
  };
  for (const Case& c : cases) {
    AudioMixer mixer(kRate, 16);
    mixer.SetVoiceCount(2);
    // Two samples each, while only one frame is mixed, so both voices still have something left
    // when Playing is asked.
    mixer.Start(0, mixer.AddSound(Mono({c.a, c.a})), c.volumeA, false);
    mixer.Start(1, mixer.AddSound(Mono({c.b, c.b})), c.volumeB, false);
    EXPECT_EQ(Left(MixFrames(mixer, 1)).front(), c.expected) << c.what;
    EXPECT_TRUE(mixer.Playing(1)) << c.what;
  }
}

TEST(AudioMixer, AVolumeChangeReachesWhatIsSoundingAndStaysWithTheVoice) {
  AudioMixer mixer(kRate, 16);
  mixer.SetVoiceCount(1);
  const int sound = mixer.AddSound(Mono({1280, 1280, 1280, 1280}));
  mixer.Start(0, sound, AudioMixer::kMaxVolume, false);
  EXPECT_EQ(Left(MixFrames(mixer, 1)).front(), 1280);
  // Changed between two pulls of one sound: the next sample comes out as 1280 * 32 / 128 = 320.
  mixer.SetVolume(0, 32);
  EXPECT_EQ(Left(MixFrames(mixer, 1)).front(), 320);
  mixer.SetVolume(0, 999);
  EXPECT_EQ(mixer.Volume(0), AudioMixer::kMaxVolume) << "volumes stop at the top";
  mixer.Halt(0);
  mixer.SetVolume(0, 16);
  EXPECT_EQ(mixer.Volume(0), 16) << "a silent voice keeps its volume";
}

TEST(AudioMixer, AnEmptySoundOrAnUnknownVoicePlaysNothing) {
  AudioMixer mixer(kRate, 16);
  mixer.SetVoiceCount(1);
  // A loop without frames could never advance, so the voice must not start at all.
  mixer.Start(0, mixer.AddSound(Mono({})), AudioMixer::kMaxVolume, true);
  EXPECT_FALSE(mixer.Playing(0));
  // Only one sound has been added, so 7 names none; below, voice 3 is outside the single voice set
  // up.
  mixer.Start(0, 7, AudioMixer::kMaxVolume, false);
  EXPECT_FALSE(mixer.Playing(0));
  mixer.Start(3, mixer.AddSound(Mono({5})), AudioMixer::kMaxVolume, false);
  EXPECT_FALSE(mixer.Playing(3));
  EXPECT_EQ(Left(MixFrames(mixer, 2)), (std::vector<int16_t>{0, 0}));
}

}  // namespace
}  // namespace ink
