#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzEntries.h"

namespace ink {
namespace {

namespace fs = std::filesystem;

const fs::path kFuzzDir = INK_FUZZ_DIR;

std::vector<fs::path> FilesIn(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& item : fs::directory_iterator(dir, ec))
    if (item.is_regular_file() && item.path().filename().string().front() != '.') files.push_back(item.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FuzzCorpus : public ::testing::TestWithParam<FuzzEntries::Target> {};

// The seeds, taken from the shipped data, and every case a fuzzer once broke the parser with, through the very
// entry the fuzz target drives: a fixed finding stays fixed under the ordinary sanitizer build.
TEST_P(FuzzCorpus, EveryKeptInputIsHandledSoundly) {
  const FuzzEntries::Target& target = GetParam();
  const std::vector<fs::path> seeds = FilesIn(kFuzzDir / "corpus" / target.name);
  ASSERT_FALSE(seeds.empty()) << "no seeds in fuzz/corpus/" << target.name;
  std::vector<fs::path> inputs = seeds;
  const std::vector<fs::path> crashes = FilesIn(kFuzzDir / "crashes" / target.name);
  inputs.insert(inputs.end(), crashes.begin(), crashes.end());
  for (const fs::path& input : inputs) EXPECT_EQ(target.entry(ReadAll(input)), "") << input;
  // The fuzzer cuts a longer seed to its length, and a deep case cut short is no longer deep.
  for (const fs::path& seed : seeds) EXPECT_LE(fs::file_size(seed), target.maxLength) << seed;
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(FuzzEntries::Targets()),
                         [](const ::testing::TestParamInfo<FuzzEntries::Target>& param) {
                           return std::string(param.param.name);
                         });

// A folder whose name no target has would be kept and never replayed.
TEST(FuzzCorpusFolders, EveryFolderBelongsToATarget) {
  const auto& targets = FuzzEntries::Targets();
  for (const char* kind : {"corpus", "crashes"}) {
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(kFuzzDir / kind, ec)) {
      if (!item.is_directory()) continue;
      const std::string name = item.path().filename().string();
      EXPECT_TRUE(std::any_of(targets.begin(), targets.end(), [&](const auto& t) { return t.name == name; }))
          << "fuzz/" << kind << "/" << name;
    }
  }
}

}  // namespace
}  // namespace ink
