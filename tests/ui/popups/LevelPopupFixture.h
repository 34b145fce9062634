#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "audio/RecordingAudioBackend.h"
#include "audio/SoundManager.h"
#include "platform/store/KeyValueStore.h"
#include "progress/LevelManager.h"
#include "ui/popups/PopupFixture.h"

namespace ink::test {

// The popup managers in a level scene, with the game's level list in a level manager, a scene for every level
// ("Level1" ...), and a sound manager over a recording device that knows the popups' sounds. The store starts
// empty.
class LevelPopupFixture : public PopupFixture {
 protected:
  LevelPopupFixture() {
    KeyValueStore::DeleteAll();
    engine().Graph().BeginBuild();
    SceneObject* root = Create("LevelManagers");
    levels = Create("LevelManager", &root->transform())->AddComponent<LevelManager>();
    EXPECT_EQ(levels->levelAssetData.LoadFromFile(std::filesystem::path(INK_DATA_DIR) / "levels" / "level_list.json"),
              "");
    SceneObject* soundObject = Create("SoundManager", &root->transform());
    sound = soundObject->AddComponent<SoundManager>();
    sound->sfxSource = Create("Sfx", &soundObject->transform())->AddComponent<AudioSource>();
    for (const char* name : {"Firework_1", "Firework_2", "StarSound"})
      sound->sfxSound.push_back(SoundList{name, {"", std::string(name) + ".wav", {}}});
    engine().DontDestroyOnLoad(root);
    engine().Graph().EndBuild();
    const int count = static_cast<int>(levels->levelAssetData.levelDataModel.levelDatas.size());
    for (int n = 1; n <= count; ++n)
      engine().Scenes().Register("Level" + std::to_string(n), [] { Engine::Instance().CreateObject("level"); });
    StepFrames(1);  // the managers' first frame: the level manager reads the stored progress
  }
  ~LevelPopupFixture() override { KeyValueStore::DeleteAll(); }

  // The sound effects played so far, by name, in order.
  std::vector<std::string> SoundsPlayed() const {
    std::vector<std::string> names;
    for (const RecordingAudioBackend::Call& call : audio.Of(RecordingAudioBackend::Kind::OneShot))
      names.push_back(call.file.substr(0, call.file.size() - 4));
    return names;
  }

  std::string Scene() { return engine().Scenes().ActiveSceneName(); }

  RecordingAudioBackend audio;
  LevelManager* levels = nullptr;
  SoundManager* sound = nullptr;
};

}  // namespace ink::test
