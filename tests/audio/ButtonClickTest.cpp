/*
 * Clicks buttons that carry a ButtonClick and counts the one-shots reaching the recording device,
 * so a missing listener and a doubled one both show up as a wrong count. Each test builds the
 * manager before any button and steps a frame before clicking. The sound names resolve through the
 * short lists that MakeManager fills.
 */
#include <gtest/gtest.h>

#include "SoundFixture.h"
#include "audio/ButtonClick.h"
#include "platform/ui/UiButton.h"

namespace ink::test {
namespace {

using Kind = RecordingAudioBackend::Kind;
using ButtonClickTest = SoundFixture;

TEST_F(ButtonClickTest, EachClickOfACloneSoundsOnceEvenAfterItsListenersAreRewired) {
  MakeManager();
  SceneObject* original = engine().CreateTemplate("PlayButton");
  original->AddComponent<UiButton>();
  original->AddComponent<ButtonClick>()->nameSound = "ButtonClick01";
  SceneObject* first = engine().Instantiate(*original);
  // A clone of a live, bound button: its copy of the binding must not be joined by a second one.
  SceneObject* second = engine().Instantiate(*first);
  StepFrames(1);

  first->GetComponent<UiButton>()->Click();
  EXPECT_EQ(audio.Of(Kind::OneShot).size(), 1u);
  second->GetComponent<UiButton>()->Click();
  EXPECT_EQ(audio.Of(Kind::OneShot).size(), 2u);
  first->GetComponent<UiButton>()->onClick.RemoveAllListeners();
  // The third shot is expected although onClick was just emptied, so the sound has to arrive by a
  // route that RemoveAllListeners does not clear.
  first->GetComponent<UiButton>()->Click();
  const auto shots = audio.Of(Kind::OneShot);
  ASSERT_EQ(shots.size(), 3u);
  for (const auto& shot : shots) EXPECT_EQ(shot.file, "click.wav");
}

TEST_F(ButtonClickTest, ABehaviourAddedBeforeItsButtonBindsOnTheFirstFrame) {
  MakeManager();
  SceneObject* object = Create("Settings");
  object->AddComponent<ButtonClick>()->nameSound = "Twice";
  auto* button = object->AddComponent<UiButton>();
  StepFrames(1);
  button->Click();
  ASSERT_EQ(audio.Of(Kind::OneShot).size(), 1u);
  // "Twice" is listed with first.wav and then second.wav; the earlier entry wins.
  EXPECT_EQ(audio.Of(Kind::OneShot)[0].file, "first.wav");
  EXPECT_FALSE(log().ContainsSubstring("no button"));

  Create("Lonely")->AddComponent<ButtonClick>();
  StepFrames(1);
  EXPECT_TRUE(log().Contains(LogLevel::Warning, "ButtonClick on 'Lonely': no button to play a sound for"));
}

}  // namespace
}  // namespace ink::test
