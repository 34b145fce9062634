/*
 * Drives a SoundManager over the recording device and checks which calls reach it: name lookup,
 * start-up volumes, muting, and the effects source's own clip. Each test steps a frame after
 * MakeManager, because the stored switches are applied then and not earlier. The recorded calls
 * are usually cleared before the part under test, so exact counts and positions in the list can be
 * asserted.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "SoundFixture.h"

namespace ink::test {
namespace {

using Kind = RecordingAudioBackend::Kind;
using SoundManagerTest = SoundFixture;

TEST_F(SoundManagerTest, FindsTheFirstEntryOfExactlyThatNameInItsOwnList) {
  SoundManager* sound = MakeManager();
  StepFrames(1);
  struct Case {
    bool music;
    std::string name;
    std::string played;  // empty: "Sound Error" and nothing played
  };
  const Case cases[] = {
      {false, "ButtonClick01", "click.wav"},
      {false, "buttonclick01", ""},
      {false, "ButtonClick01 ", ""},
      {false, "Twice", "first.wav"},
      {false, "GameSound01", ""},  // a music name is no effect
      {true, "GameSound01", "music.wav"},
      {true, "GAMESOUND01", ""},
      {true, "ButtonClick01", ""},
      {true, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE((c.music ? "PlayMusic(\"" : "PlaySFX(\"") + c.name + "\")");
    audio.calls.clear();
    log().Clear();
    // Copied before the call, because a failed PlayMusic must leave the clip alone. The first
    // failing cases compare against no clip; those after the "GameSound01" music case must still
    // find music.wav.
    const std::optional<AudioClip> musicBefore = sound->musicSource->clip;
    if (c.music) sound->PlayMusic(c.name);
    else sound->PlaySFX(c.name);

    if (c.played.empty()) {
      EXPECT_TRUE(log().Contains(LogLevel::Error, "Sound Error"));
      EXPECT_TRUE(audio.calls.empty());
      EXPECT_EQ(sound->musicSource->clip.has_value(), musicBefore.has_value());
      if (musicBefore) {
        EXPECT_EQ(sound->musicSource->clip->file, musicBefore->file);
      }
      continue;
    }
    EXPECT_EQ(log().Count("Sound Error"), 0u);
    // One call is enough for an effect here only because the fixture's effects source has no clip;
    // with one, PlaySFX would add a Play.
    ASSERT_EQ(audio.calls.size(), 1u);
    const RecordingAudioBackend::Call& call = audio.calls[0];
    EXPECT_EQ(call.kind, c.music ? Kind::Play : Kind::OneShot);
    EXPECT_EQ(call.source, c.music ? sound->musicSource->Id() : sound->sfxSource->Id());
    EXPECT_EQ(call.file, c.played);
  }
}

// A switch counts as on when it was never stored or is exactly "true"; other case, a leading space
// or an empty string all mean off. On is 1.0 for effects but 0.5 for music.
TEST_F(SoundManagerTest, StartUpVolumesFollowTheStoredSwitchesOnTheFirstFrame) {
  struct Case {
    const char* soundVolume;  // nullptr: never stored
    const char* musicVolume;
    float sfx;
    float music;
  };
  const Case cases[] = {
      {nullptr, nullptr, 1.0f, 0.5f}, {"true", "true", 1.0f, 0.5f},  {"false", "false", 0.0f, 0.0f},
      {"True", "TRUE", 0.0f, 0.0f},   {"true", "false", 1.0f, 0.0f}, {"", " true", 0.0f, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("SoundVolume=") + (c.soundVolume ? c.soundVolume : "(none)") +
                 " MusicVolume=" + (c.musicVolume ? c.musicVolume : "(none)"));
    // Without this a nullptr case would see whatever the case before it had stored.
    KeyValueStore::DeleteAll();
    if (c.soundVolume) KeyValueStore::SetString("SoundVolume", c.soundVolume);
    if (c.musicVolume) KeyValueStore::SetString("MusicVolume", c.musicVolume);
    audio.calls.clear();
    SoundManager* sound = MakeManager();
    EXPECT_TRUE(audio.Of(Kind::Volume).empty()) << "not before its first frame";
    StepFrames(1);

    EXPECT_EQ(sound->sfxSource->Volume(), c.sfx);
    EXPECT_EQ(sound->musicSource->Volume(), c.music);
    const auto volumes = audio.Of(Kind::Volume);
    ASSERT_EQ(volumes.size(), 2u);
    // Matched by source id, so the test does not depend on which of the two volumes is set first.
    for (const auto& v : volumes) EXPECT_EQ(v.volume, v.source == sound->sfxSource->Id() ? c.sfx : c.music);
    // The next case needs the instance free again.
    engine().DestroyImmediate(&sound->Owner());
  }
}

TEST_F(SoundManagerTest, AMutedSourceStillPlaysEverythingAndIsHeardOnceSwitchedOn) {
  KeyValueStore::SetString("SoundVolume", "false");
  KeyValueStore::SetString("MusicVolume", "false");
  SoundManager* sound = MakeManager();
  StepFrames(1);
  // Drops the two start-up volume calls, so that only playback is recorded from here on.
  audio.calls.clear();

  // Two effects in one frame: both go out, overlapping, at volume 0.
  sound->PlaySFX("ButtonClick01");
  sound->PlaySFX("Twice");
  sound->PlayMusic("GameSound01");
  const auto shots = audio.Of(Kind::OneShot);
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots[0].volume, 0.0f);
  EXPECT_EQ(shots[1].volume, 0.0f);
  const auto plays = audio.Of(Kind::Play);
  ASSERT_EQ(plays.size(), 1u) << "the effects source has no clip of its own to start";
  EXPECT_EQ(plays[0].source, sound->musicSource->Id());
  EXPECT_EQ(plays[0].volume, 0.0f);
  EXPECT_TRUE(plays[0].loop);
  EXPECT_TRUE(sound->musicSource->IsPlaying());

  // What the settings popup does when both are switched back on: no restart, the music already playing is
  // turned up, and the next effect is heard.
  audio.calls.clear();
  sound->sfxSource->SetVolume(1.0f);
  sound->musicSource->SetVolume(1.0f);
  sound->PlaySFX("ButtonClick01");
  sound->PlayMusic("Calm");
  // Volume for effects, volume for music, one-shot, play. Had turning the music up restarted it,
  // an extra Play would break this count and shift the positions checked below.
  ASSERT_EQ(audio.calls.size(), 4u);
  EXPECT_EQ(audio.calls[1].kind, Kind::Volume);
  EXPECT_EQ(audio.calls[1].source, sound->musicSource->Id());
  EXPECT_EQ(audio.calls[1].volume, 1.0f);
  EXPECT_EQ(audio.calls[2].kind, Kind::OneShot);
  EXPECT_EQ(audio.calls[2].volume, 1.0f);
  EXPECT_EQ(audio.calls[3].kind, Kind::Play);
  EXPECT_EQ(audio.calls[3].file, "calm.wav");
  EXPECT_EQ(audio.calls[3].volume, 1.0f);
  EXPECT_EQ(sound->musicSource->clip->file, "calm.wav") << "the second music replaces the first";
}

TEST_F(SoundManagerTest, AnEffectAlsoStartsTheEffectsSourcesOwnClip) {
  SoundManager* sound = MakeManager();
  sound->sfxSource->clip = AudioClip{"Hum", "hum.wav", {}};
  StepFrames(1);
  audio.calls.clear();
  sound->PlaySFX("ButtonClick01");
  // The one-shot goes out first and the source's own clip follows as an ordinary Play, so a single
  // PlaySFX gives two calls here.
  ASSERT_EQ(audio.calls.size(), 2u);
  EXPECT_EQ(audio.calls[0].kind, Kind::OneShot);
  EXPECT_EQ(audio.calls[0].file, "click.wav");
  EXPECT_EQ(audio.calls[1].kind, Kind::Play);
  EXPECT_EQ(audio.calls[1].file, "hum.wav");
  EXPECT_EQ(sound->sfxSource->clip->file, "hum.wav") << "a one-shot does not replace the source's clip";
}

}  // namespace
}  // namespace ink::test
