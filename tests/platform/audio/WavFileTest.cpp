/*
 * Writes small PCM files byte by byte into the temporary directory and checks what WavFile::Read
 * makes of them: channels, rate, samples, or a failure with a reason. Each test removes its file
 * once it has been read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/WavFile.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

// Writes the low byte first, as RIFF wants it: 22050, which is 0x5622, in two bytes goes out as 22
// 56.
void Put(std::ofstream& out, uint32_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xff));
}

// A PCM file of raw sample bytes.
fs::path WritePcm(const std::string& name, int channels, int bits, uint32_t rate, const std::vector<uint8_t>& data) {
  // The process id keeps test processes running at the same time from sharing a file; within one
  // process, the name must differ or the earlier file be gone.
  const fs::path path = fs::temp_directory_path() / ("inkshield-wav-" + std::to_string(::getpid()) + name);
  std::ofstream out(path, std::ios::binary);
  // Bytes in one frame over all channels: 16-bit stereo gives 2 * 16 / 8 = 4.
  const uint32_t blockAlign = static_cast<uint32_t>(channels * bits / 8);
  out.write("RIFF", 4);
  // The RIFF size leaves out its own 8-byte header: 4 for WAVE, 8 + 16 for the format chunk and 8
  // for the data header make 36, plus the samples.
  Put(out, 36 + static_cast<uint32_t>(data.size()), 4);
  out.write("WAVEfmt ", 8);
  Put(out, 16, 4);
  Put(out, 1, 2);
  Put(out, static_cast<uint32_t>(channels), 2);
  Put(out, rate, 4);
  Put(out, rate * blockAlign, 4);
  Put(out, blockAlign, 2);
  Put(out, static_cast<uint32_t>(bits), 2);
  out.write("data", 4);
  Put(out, static_cast<uint32_t>(data.size()), 4);
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
  return path;
}

TEST(WavFile, ReadsSixteenBitSamplesAtTheFilesOwnRateAndChannels) {
  struct Case {
    const char* what;
    int channels, bits;
    uint32_t rate;
    std::vector<uint8_t> data;
    std::vector<int16_t> samples;
  };
  // Sample bytes are little-endian two's complement: F0 FF is 0xFFF0, or -16. Unsigned 8-bit has
  // its zero at 0x80, and 0xFF must give 32511, so a plain shift, 127 * 256 = 32512, would not
  // pass.
  const Case cases[] = {
      {"16-bit mono", 1, 16, 22050, {0x10, 0x00, 0xF0, 0xFF}, {16, -16}},
      {"16-bit stereo", 2, 16, 44100, {0x64, 0x00, 0x9C, 0xFF, 0xC8, 0x00, 0x38, 0xFF}, {100, -100, 200, -200}},
      {"8-bit unsigned widened as SDL converts it", 1, 8, 11025, {0x80, 0xFF, 0x00}, {0, 32511, -32768}},
  };
  for (const Case& c : cases) {
    const fs::path path = WritePcm(".wav", c.channels, c.bits, c.rate, c.data);
    MixerSound sound;
    std::string error;
    ASSERT_TRUE(WavFile::Read(path.string(), sound, error)) << c.what << ": " << error;
    fs::remove(path);
    EXPECT_EQ(sound.channels, c.channels) << c.what;
    EXPECT_EQ(sound.rate, static_cast<int>(c.rate)) << c.what;
    EXPECT_EQ(sound.samples, c.samples) << c.what;
  }
}

TEST(WavFile, MoreThanTwoChannelsBecomeStereo) {
  // Four channels of two bytes for ten frames, all silent, so the test checks the shape of the
  // result and not how channels are blended.
  std::vector<uint8_t> quad(4 * 2 * 10, 0);
  const fs::path path = WritePcm("-quad.wav", 4, 16, 44100, quad);
  MixerSound sound;
  std::string error;
  ASSERT_TRUE(WavFile::Read(path.string(), sound, error)) << error;
  fs::remove(path);
  EXPECT_EQ(sound.channels, 2);
  // Folding channels together must not change the length: 80 bytes / 8 per frame = 10.
  EXPECT_EQ(sound.Frames(), 10u);
}

TEST(WavFile, AFileThatIsNotAWavFailsWithAReason) {
  const fs::path path = fs::temp_directory_path() / ("inkshield-wav-" + std::to_string(::getpid()) + "-bad.wav");
  // The temporary stream closes at the end of this statement, so the text is on disk before Read
  // opens the file.
  std::ofstream(path) << "not a sound";
  MixerSound sound;
  std::string error;
  EXPECT_FALSE(WavFile::Read(path.string(), sound, error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(sound.samples.empty());
  fs::remove(path);
  // The same path again, now that the file is removed.
  EXPECT_FALSE(WavFile::Read(path.string(), sound, error)) << "a missing file";
}

}  // namespace
}  // namespace ink
