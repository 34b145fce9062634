#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace ink {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// Thumbnails are rendered from the level files by tools/levelgen.py thumbs, which records in data/thumbs/index.json
// the FNV-1a 64 hash of each level file it rendered. A level edited without rendering its thumbnail again no
// longer matches its hash. (File times cannot tell: a fresh checkout gives every file the same moment.)
std::string Fnv1a64(const std::string& bytes) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Width and height from a PNG's header, or nothing when the file is not a PNG.
bool PngSize(const fs::path& file, uint32_t& width, uint32_t& height) {
  const std::string b = ReadAll(file);
  if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return false;
  auto be = [&](size_t at) {
    return uint32_t(uint8_t(b[at])) << 24 | uint32_t(uint8_t(b[at + 1])) << 16 | uint32_t(uint8_t(b[at + 2])) << 8 |
           uint32_t(uint8_t(b[at + 3]));
  };
  width = be(16), height = be(20);
  return true;
}

// Every level of the level list against its thumbnail: present, the menu's size, made from the level as it is.
std::vector<std::string> ThumbnailProblems(const fs::path& data) {
  std::vector<std::string> problems;
  const Json list = Json::parse(ReadAll(data / "levels" / "level_list.json"), nullptr, false);
  const Json index = Json::parse(ReadAll(data / "thumbs" / "index.json"), nullptr, false);
  if (!list.is_object() || !index.is_object()) return {"level_list.json or thumbs/index.json is not readable JSON"};
  for (const Json& row : list["rows"]) {
    const std::string level = "level_" + std::to_string(row["level"].get<int>());
    const std::string sprite = row["spriteLevel"].get<std::string>();
    if (sprite != "thumbs/" + level + ".png") {
      problems.push_back(level + ": spriteLevel is '" + sprite + "'");
      continue;
    }
    uint32_t w = 0, h = 0;
    if (!PngSize(data / sprite, w, h)) problems.push_back(sprite + ": missing or not a PNG");
    else if (w != 135 || h != 240) problems.push_back(sprite + ": " + std::to_string(w) + " x " + std::to_string(h));
    const std::string made = index.value(level + ".png", "");
    if (made != Fnv1a64(ReadAll(data / "levels" / (level + ".json"))))
      problems.push_back(level + ".json changed since its thumbnail was made: run tools/levelgen.py thumbs");
  }
  return problems;
}

TEST(LevelThumbnails, EveryShippedLevelHasAThumbnailMadeFromItsCurrentFile) {
  const std::vector<std::string> problems = ThumbnailProblems(INK_DATA_DIR);
  for (const std::string& p : problems) ADD_FAILURE() << p;
}

TEST(LevelThumbnails, AnEditedLevelOrAMissingPictureIsCaught) {
  std::string pattern = (fs::temp_directory_path() / "ink_thumbs_XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  fs::create_directories(dir / "levels");
  fs::create_directories(dir / "thumbs");
  std::ofstream(dir / "levels" / "level_list.json")
      << R"({"rows": [{"level": 1, "spriteLevel": "thumbs/level_1.png"}, {"level": 2, "spriteLevel": "thumbs/level_2.png"}]})";
  std::ofstream(dir / "levels" / "level_1.json") << R"({"level": 1})";
  std::ofstream(dir / "levels" / "level_2.json") << R"({"level": 2})";
  fs::copy_file(fs::path(INK_DATA_DIR) / "thumbs" / "level_1.png", dir / "thumbs" / "level_1.png");
  std::ofstream(dir / "thumbs" / "index.json")
      << Json{{"level_1.png", Fnv1a64(R"({"level": 1})")}, {"level_2.png", Fnv1a64(R"({"level": 2})")}}.dump();
  EXPECT_EQ(ThumbnailProblems(dir), std::vector<std::string>{"thumbs/level_2.png: missing or not a PNG"});

  std::ofstream(dir / "levels" / "level_1.json") << R"({"level": 1, "theme": "snow"})";
  EXPECT_EQ(ThumbnailProblems(dir),
            (std::vector<std::string>{"level_1.json changed since its thumbnail was made: run tools/levelgen.py thumbs",
                                      "thumbs/level_2.png: missing or not a PNG"}));
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
}  // namespace ink
