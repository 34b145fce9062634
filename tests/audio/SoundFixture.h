#pragma once

#include <string>
#include <utility>

#include "RecordingAudioBackend.h"
#include "audio/SoundManager.h"
#include "platform/store/KeyValueStore.h"
#include "support/EngineHarness.h"

namespace ink::test {

// A sound manager as the game builds it (a looping music source, an effects source without a clip of its own),
// with small lists, over a recording device; the store starts empty.
class SoundFixture : public EngineHarness {
 protected:
  SoundFixture() { KeyValueStore::DeleteAll(); }
  ~SoundFixture() override { KeyValueStore::DeleteAll(); }

  static SoundList Entry(std::string name, std::string file) {
    return SoundList{std::move(name), {"", std::move(file), {}}};
  }

  SoundManager* MakeManager() {
    SceneObject* object = Create("SoundManager");
    auto* manager = object->AddComponent<SoundManager>();
    manager->musicSource = Create("Music", &object->transform())->AddComponent<AudioSource>();
    manager->sfxSource = Create("Sfx", &object->transform())->AddComponent<AudioSource>();
    manager->musicSource->loop = true;
    manager->musicSounds = {Entry("GameSound01", "music.wav"), Entry("Calm", "calm.wav")};
    manager->sfxSound = {Entry("ButtonClick01", "click.wav"), Entry("Twice", "first.wav"),
                         Entry("Twice", "second.wav")};
    return manager;
  }

  RecordingAudioBackend audio;
};

}  // namespace ink::test
