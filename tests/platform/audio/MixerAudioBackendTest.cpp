#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/engine/LogCapture.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

void Put32(std::ofstream& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}
void Put16(std::ofstream& out, uint16_t v) {
  out.put(static_cast<char>(v & 0xff));
  out.put(static_cast<char>(v >> 8));
}

// A quiet tone, long enough that nothing ends by itself while the test runs.
void WriteTone(const fs::path& path, double seconds) {
  const uint32_t rate = 22050;
  const uint32_t frames = static_cast<uint32_t>(seconds * rate);
  std::ofstream out(path, std::ios::binary);
  out.write("RIFF", 4);
  Put32(out, 36 + frames * 2);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, rate);
  Put32(out, rate * 2);
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, frames * 2);
  for (uint32_t i = 0; i < frames; ++i)
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(2000.0 * std::sin(i * 0.125))));
}

TEST(MixerAudioBackend, PlaysOverlapsSetsVolumeAndStopsOnTheSilentDriver) {
  std::string pattern = (fs::temp_directory_path() / "ink_mixer_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  WriteTone(dir / "tone.wav", 10.0);
  LogCapture log;
  {
    std::unique_ptr<MixerAudioBackend> mixer = MixerAudioBackend::Open(MixerAudioBackend::Driver::Silent, dir);
    ASSERT_NE(mixer, nullptr);
    EXPECT_TRUE(mixer->IsSilent());
    EXPECT_EQ(mixer->DriverName(), "dummy");
    EXPECT_EQ(MixerAudioBackend::Open(MixerAudioBackend::Driver::Silent, dir), nullptr) << "one mixer a process";

    const AudioClip tone{"tone", "tone.wav", {}};
    const ObjectId music{1, 1}, effects{2, 1}, other{3, 1};
    mixer->Play(music, tone, 0.5f, true);
    EXPECT_TRUE(mixer->IsPlaying(music));
    EXPECT_EQ(mixer->DeviceVolume(music), 0.5f);
    // A second source's own clip while the first holds the music stream.
    mixer->Play(other, tone, 1.0f, false);
    EXPECT_TRUE(mixer->IsPlaying(other));
    EXPECT_TRUE(mixer->IsPlaying(music));

    // One-shots overlap each other, including at volume 0, and do not count as the source's own clip.
    mixer->PlayOneShot(effects, tone, 0.0f);
    mixer->PlayOneShot(effects, tone, 0.0f);
    EXPECT_EQ(mixer->SoundingCount(effects), 2);
    EXPECT_FALSE(mixer->IsPlaying(effects));
    mixer->SetVolume(effects, 0.25f);
    EXPECT_EQ(mixer->DeviceVolume(effects), 32.0f / 128.0f) << "a volume reaches what is already sounding";
    EXPECT_EQ(mixer->DeviceVolume(music), 0.5f);

    // Playing again replaces the source's own clip; stopping ends everything it started, and only that.
    mixer->Play(music, tone, 1.0f, true);
    EXPECT_EQ(mixer->SoundingCount(music), 1);
    mixer->PlayOneShot(music, tone, 1.0f);
    mixer->Stop(music);
    EXPECT_EQ(mixer->SoundingCount(music), 0);
    EXPECT_FALSE(mixer->IsPlaying(music));
    EXPECT_EQ(mixer->SoundingCount(effects), 2);
    mixer->Stop(effects);
    EXPECT_EQ(mixer->SoundingCount(effects), 0);
    EXPECT_TRUE(mixer->IsPlaying(other));

    // A clip that cannot be read is reported once and plays nothing.
    const AudioClip missing{"gone", "gone.wav", {}};
    mixer->PlayOneShot(effects, missing, 1.0f);
    mixer->PlayOneShot(effects, missing, 1.0f);
    EXPECT_EQ(mixer->SoundingCount(effects), 0);
    size_t errors = 0;
    for (const LogEntry& entry : log.Entries())
      if (entry.message.find("cannot load 'gone.wav'") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1u);
  }
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace ink
