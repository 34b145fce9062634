/*
 * Feeds sound lists to SoundListLoader::Load and checks both the returned text, which is empty on
 * success, and what the manager's two lists hold afterwards. One test reads the list under
 * INK_DATA_DIR; the others write their own list and dummy sound files into a temporary directory.
 * Two tests go on to play a sound, which shows that the loaded entries are usable and not merely
 * present.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "SoundFixture.h"
#include "audio/SoundListLoader.h"

namespace ink::test {
namespace {

namespace fs = std::filesystem;

class SoundListLoaderTest : public SoundFixture {
 protected:
  // mkdtemp replaces the X's inside the string it is given, so the pattern has to be a writable
  // string. If it fails, dir_ stays empty, and the tests that write files assert on that first.
  SoundListLoaderTest() {
    std::string pattern = (fs::temp_directory_path() / "ink_sounds_XXXXXX").string();
    if (mkdtemp(pattern.data())) dir_ = pattern;
  }
  ~SoundListLoaderTest() override {
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // Each call overwrites the same file. The stream is a temporary, so it is flushed and closed
  // before the path is returned for loading.
  fs::path Write(const std::string& text) {
    std::ofstream(dir_ / "sound_list.json") << text;
    return dir_ / "sound_list.json";
  }
  static std::vector<std::string> Names(const std::vector<SoundList>& list) {
    std::vector<std::string> names;
    for (const SoundList& entry : list) names.push_back(entry.name);
    return names;
  }
  fs::path dir_;
};

TEST_F(SoundListLoaderTest, TheShippedListHoldsEverySoundTheGameAsksFor) {
  SoundManager* sound = MakeManager();
  ASSERT_EQ(SoundListLoader::Load(fs::path(INK_DATA_DIR) / "sounds" / "sound_list.json", INK_DATA_DIR, *sound), "");
  // The fixture had also put "Calm" in this list, so equality shows that loading replaces the
  // entries instead of adding to them.
  EXPECT_EQ(Names(sound->musicSounds), std::vector<std::string>{"GameSound01"});
  const std::vector<std::string> effects = Names(sound->sfxSound);
  for (const char* name : {"EndDraw", "BeeSound", "DogAnxious", "LossGame01", "WinGame01", "Firework_1",
                           "Firework_2", "StarSound", "ButtonClick01"})
    EXPECT_NE(std::find(effects.begin(), effects.end(), name), effects.end()) << name;
  StepFrames(1);
  sound->PlayMusic("GameSound01");
  ASSERT_EQ(audio.Of(RecordingAudioBackend::Kind::Play).size(), 1u);
  EXPECT_EQ(audio.Of(RecordingAudioBackend::Kind::Play)[0].file, "sounds/GameSound01.wav");
}

TEST_F(SoundListLoaderTest, ABrokenListNamesFileFieldAndProblemAndChangesNothing) {
  ASSERT_FALSE(dir_.empty());
  // The one sound file that exists, so each row naming click.wav can fail only for the fault its
  // case is about.
  std::ofstream(dir_ / "click.wav") << "RIFF";
  struct Case {
    std::string rows;
    std::string error;  // after "<file>: "
  };
  const Case cases[] = {
      {R"({"name": "A", "list": "sfx", "file": "click.wav"})", R"(rows[0].list: expected "music" or "effects")"},
      {R"({"name": "A", "list": "effects", "file": "missing.wav"})", "rows[0].file: no such file in " + dir_.string()},
      {R"({"name": "A", "list": "effects", "file": "/etc/passwd"})",
       "rows[0].file: expected a path relative to the data directory"},
      {R"({"name": "", "list": "effects", "file": "click.wav"})", "rows[0].name: expected a non-empty string"},
      {R"({"name": "A", "list": "effects", "file": "click.wav", "volume": 1})", "rows[0].volume: unknown field"},
      {R"({"name": "A", "list": "effects", "file": "click.wav"}, {"name": "B", "list": "effects"})",
       "rows[1].file: missing"},
  };
  SoundManager* sound = MakeManager();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    const fs::path file = Write(R"({"rows": [)" + c.rows + "]}");
    EXPECT_EQ(SoundListLoader::Load(file, dir_, *sound), file.string() + ": " + c.error);
    // The fixture's own entries must survive. The last case is the telling one: its row 0 is valid
    // and row 1 is not, so a loader that stored rows while still reading would leave "A" behind.
    EXPECT_EQ(Names(sound->sfxSound), (std::vector<std::string>{"ButtonClick01", "Twice", "Twice"}));
  }
}

TEST_F(SoundListLoaderTest, RowsKeepTheirOrderSoADuplicatePlaysItsFirstRow) {
  ASSERT_FALSE(dir_.empty());
  for (const char* f : {"a.wav", "b.wav", "m.wav"}) std::ofstream(dir_ / f) << "RIFF";
  SoundManager* sound = MakeManager();
  const fs::path file = Write(R"({"rows": [
      {"name": "Pop", "list": "effects", "file": "a.wav"},
      {"name": "Theme", "list": "music", "file": "m.wav"},
      {"name": "Pop", "list": "effects", "file": "b.wav"}]})");
  ASSERT_EQ(SoundListLoader::Load(file, dir_, *sound), "");
  EXPECT_EQ(Names(sound->musicSounds), std::vector<std::string>{"Theme"});
  EXPECT_EQ(Names(sound->sfxSound), (std::vector<std::string>{"Pop", "Pop"}));
  StepFrames(1);
  sound->PlaySFX("Pop");
  ASSERT_EQ(audio.Of(RecordingAudioBackend::Kind::OneShot).size(), 1u);
  EXPECT_EQ(audio.Of(RecordingAudioBackend::Kind::OneShot)[0].file, "a.wav");
}

}  // namespace
}  // namespace ink::test
