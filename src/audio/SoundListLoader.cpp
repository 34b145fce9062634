/*
 * Turns the sound list file into the music and effects lists of a SoundManager, checking each row
 * as it goes. Rows gather in two local lists, and the first bad field ends the load with the
 * reader's error. Only when the last row has passed are both lists moved into the manager.
 */
#include "audio/SoundListLoader.h"

#include <system_error>
#include <utility>
#include <vector>

#include "audio/SoundManager.h"
#include "platform/json/DataFileReader.h"

namespace ink {

std::string SoundListLoader::Load(const std::filesystem::path& file, const std::filesystem::path& dataDir,
                                  SoundManager& manager) {
  DataFileReader reader(file);
  if (!reader.Open()) return reader.Error();
  std::vector<SoundList> music;
  std::vector<SoundList> effects;
  for (size_t i = 0; i < reader.RowCount(); ++i) {
    SoundList entry;
    std::string list;
    std::string clipFile;
    if (!reader.BeginRow(i, {"name", "list", "file"}) || !reader.ReadText("name", false, entry.name) ||
        !reader.ReadText("list", false, list))
      return reader.Error();
    if (list != "music" && list != "effects") {
      reader.FailField("list", "expected \"music\" or \"effects\"");
      return reader.Error();
    }
    if (!reader.ReadText("file", false, clipFile)) return reader.Error();
    // An absolute path would quietly ignore the data directory the game ships with.
    const std::filesystem::path relative(clipFile);
    // The error_code overload turns a file system failure into false instead of an exception, so
    // it is reported as a missing file.
    std::error_code ec;
    if (relative.is_absolute()) reader.FailField("file", "expected a path relative to the data directory");
    else if (!std::filesystem::is_regular_file(dataDir / relative, ec))
      reader.FailField("file", "no such file in " + dataDir.string());
    if (!reader.Error().empty()) return reader.Error();

    // stem() drops the folder and the extension, so "sounds/GameSound01.wav" names the clip
    // "GameSound01"; lookups go by entry.name instead.
    entry.clip.name = relative.stem().string();
    entry.clip.file = clipFile;
    (list == "music" ? music : effects).push_back(std::move(entry));
  }
  manager.musicSounds = std::move(music);
  manager.sfxSound = std::move(effects);
  return "";
}

}  // namespace ink
