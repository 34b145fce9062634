/*
 * Drives the home settings popup through its buttons and checks the result in three places: the ON
 * and OFF images, the stored switches and the sound that comes out. A test first calls StartSound,
 * which stores the switches and builds the sound manager from them, then Open, which shows the
 * popup and lets it finish opening. The recording audio device stands in for real output, so a
 * test can ask which shots were played and how loud.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ads/AdmobConsentController.h"
#include "audio/RecordingAudioBackend.h"
#include "audio/SoundManager.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"
#include "ui/home/PopupSettingHome.h"
#include "ui/popups/PopupFixture.h"
#include "ui/popups/PopupTemplates.h"

namespace ink::test {
namespace {

using Kind = RecordingAudioBackend::Kind;

// The popup manager with the game's templates and the settings popup's (added as the app adds it), and a sound
// manager over a recording device whose start-up volumes come from the stored switches.
class PopupSettingHomeTest : public PopupFixture {
 protected:
  PopupSettingHomeTest() {
    KeyValueStore::DeleteAll();
    PopupTemplates::Add(*popups, *PopupSettingHome::BuildTemplate());
  }
  ~PopupSettingHomeTest() override { KeyValueStore::DeleteAll(); }

  // Takes the switches as the stored text "true" or "false". They are written before the manager
  // is created and has its first frame, since its starting volumes come from them.
  void StartSound(const char* music, const char* effects) {
    KeyValueStore::SetString("MusicVolume", music);
    KeyValueStore::SetString("SoundVolume", effects);
    SceneObject* object = Create("SoundManager");
    sound = object->AddComponent<SoundManager>();
    sound->musicSource = Create("Music", &object->transform())->AddComponent<AudioSource>();
    sound->sfxSource = Create("Sfx", &object->transform())->AddComponent<AudioSource>();
    // One music and one effect entry are enough here; the effect's file name is what the click is
    // recognised by later.
    sound->musicSounds = {{"GameSound01", {"", "music.wav", {}}}};
    sound->sfxSound = {{"ButtonClick01", {"", "click.wav", {}}}};
    StepFrames(1);
  }

  // Waits one frame beyond the opening, so clicks reach a popup that is fully open.
  PopupSettingHome* Open() {
    PopupSettingHome* popup = popups->ShowPopup<PopupSettingHome>();
    StepFrames(kOpenFrames + 1);
    return popup;
  }

  static bool Shows(const Ref<SceneObject>& image) { return image->ActiveSelf(); }

  RecordingAudioBackend audio;
  SoundManager* sound = nullptr;
};

// Music starts at 0.5 but returns at 1.0 after being switched off and on, so the toggle does not
// restore the starting volume.
TEST_F(PopupSettingHomeTest, MusicSwitchedOffAndOnAgainPlaysAtFullVolume) {
  StartSound("true", "true");
  ASSERT_FLOAT_EQ(sound->musicSource->Volume(), 0.5f);
  PopupSettingHome* popup = Open();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(Shows(popup->imgMusicON));
  EXPECT_FALSE(Shows(popup->imgMusicOFF));

  popup->btnMusic->Click();
  EXPECT_FLOAT_EQ(sound->musicSource->Volume(), 0.0f);
  EXPECT_EQ(KeyValueStore::GetString("MusicVolume"), "false");
  EXPECT_FALSE(Shows(popup->imgMusicON));
  EXPECT_TRUE(Shows(popup->imgMusicOFF));

  popup->btnMusic->Click();
  EXPECT_FLOAT_EQ(sound->musicSource->Volume(), 1.0f);
  EXPECT_EQ(KeyValueStore::GetString("MusicVolume"), "true");
  EXPECT_TRUE(Shows(popup->imgMusicON));
  EXPECT_FALSE(Shows(popup->imgMusicOFF));
  // The effects switch was left alone.
  EXPECT_FLOAT_EQ(sound->sfxSource->Volume(), 1.0f);
  EXPECT_EQ(KeyValueStore::GetString("SoundVolume"), "true");
}

// The click that switches effects on must itself be heard, so the volume has to be raised before
// the click sound plays.
TEST_F(PopupSettingHomeTest, EffectsSwitchedBackOnAreHeardAtOnce) {
  StartSound("true", "false");
  ASSERT_FLOAT_EQ(sound->sfxSource->Volume(), 0.0f);
  PopupSettingHome* popup = Open();
  EXPECT_TRUE(Shows(popup->imgSoundOFF));
  EXPECT_FALSE(Shows(popup->imgSoundON));

  // Drops what was recorded while starting and opening, so the single shot counted below belongs
  // to this click.
  audio.calls.clear();
  popup->btnSound->Click();
  const std::vector<RecordingAudioBackend::Call> shots = audio.Of(Kind::OneShot);
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].file, "click.wav");
  EXPECT_FLOAT_EQ(shots[0].volume, 1.0f);
  EXPECT_EQ(KeyValueStore::GetString("SoundVolume"), "true");
  EXPECT_TRUE(Shows(popup->imgSoundON));
  EXPECT_FALSE(Shows(popup->imgSoundOFF));

  audio.calls.clear();
  popup->btnSound->Click();
  // Switching off works the other way round: the click that silences the effects makes no sound.
  EXPECT_TRUE(audio.Of(Kind::OneShot).empty());
  EXPECT_FLOAT_EQ(sound->sfxSource->Volume(), 0.0f);
  EXPECT_EQ(KeyValueStore::GetString("SoundVolume"), "false");
  EXPECT_TRUE(Shows(popup->imgSoundOFF));
}

TEST_F(PopupSettingHomeTest, ThePrivacyButtonShowsOnlyWhenAConsentFormIsRequired) {
  StartSound("true", "true");
  // The component exists in every case; the first case only leaves the settings manager's pointer
  // to it null, so setting its flag below is valid there too.
  auto* consent = settings->Owner().AddComponent<AdmobConsentController>();
  struct Case {
    const char* what;
    bool hasComponent;
    bool required;
  };
  for (const Case& c : {Case{"no consent component", false, false}, Case{"no form required", true, false},
                        Case{"a form required", true, true}}) {
    SCOPED_TRACE(c.what);
    settings->admobConsentController = c.hasComponent ? consent : nullptr;
    consent->isConsentFormRequired = c.required;
    PopupSettingHome* popup = Open();
    // With no component the expected value is false as well, so a null pointer must hide the
    // button.
    EXPECT_EQ(popup->btnPrivacySettings->Owner().ActiveSelf(), c.required);
    popup->ActionClose();
    // Lets the closing finish, so the next case opens the popup afresh and the button is decided
    // again.
    StepFrames(kOpenFrames + 2);
  }
}

}  // namespace
}  // namespace ink::test
