/*
 * Checks how the global settings object turns text into settings, and how it comes into being in a
 * scene. The version comparison is static and runs from a table with no engine; the other tests
 * add the component to an object in a headless engine and call it directly, with no fetch
 * involved. Return values are checked together with the fields, because what a refused text leaves
 * behind differs: a bad schedule keeps the old list whole, while the ad types may end up partly
 * written.
 */
#include "settings/GameManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/services/AppVersion.h"
#include "platform/store/KeyValueStore.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

struct VersionCase {
  const char* installed;
  const char* remote;
  std::optional<bool> upToDate;  // empty: no comparison can be made
};

// The first unequal pair of parts decides. "1.10.0" against "1.9.0" ties on 1 and then 10 > 9
// gives true, where text order would say false. "2.0.0" against "1.x.0" is settled by 2 > 1 before
// x is read, but "1.5.0" against "1.5.beta" ties twice, reaches beta and has no answer.
TEST(GameManagerVersion, ComparesThePartsNumericallyFromTheLeft) {
  const std::vector<VersionCase> cases{
      {"1.4.9", "1.5.0", false},
      {"1.5.0", "1.5.0", true},
      {"1.5.1", "1.5.0", true},
      {"2.0.0", "1.9.9", true},  // decided by the first part: nothing newer exists
      {"1.9.9", "2.0.0", false},
      {"1.10.0", "1.9.0", true},  // numbers, not text
      {"1.9.0", "1.10.0", false},
      {"1.2", "1.5.0", true},  // not three parts: up to date
      {"1.5.0", "1.5", true},
      {"1.5.0", "", true},
      {"1.5.0", "1.5.0.1", true},
      {"1.x.0", "1.5.0", std::nullopt},
      {"1.5.0", "1.5.beta", std::nullopt},
      {"2.0.0", "1.x.0", true},  // decided before the part that is not a number
      {" 1.+5.0", "1.5.0", true},  // each part is a whole number as the standard parse reads one
  };
  for (const VersionCase& c : cases)
    EXPECT_EQ(GameManager::CompareVersions(c.installed, c.remote), c.upToDate) << c.installed << " vs " << c.remote;
}

using GameManagerTest = EngineHarness;

TEST_F(GameManagerTest, InterScheduleIsReplacedByANewListOrKept) {
  GameManager* gm = Create("GameManager")->AddComponent<GameManager>();
  // A copy, not a reference: a reference would compare the field with itself and could not fail.
  const std::vector<int> before = gm->_numberShowInterAds;
  for (const char* bad : {"3,,6", "3,6,", "", ",3", "3;6"}) {
    EXPECT_FALSE(gm->SetDataInterConfig(bad)) << bad;
    EXPECT_EQ(gm->_numberShowInterAds, before) << bad;
  }
  EXPECT_TRUE(gm->SetDataInterConfig("3,6,9"));
  EXPECT_EQ(gm->_numberShowInterAds, (std::vector<int>{3, 6, 9}));
  // The second list is shorter than the first, so appending or overwriting in place would leave
  // extra entries behind.
  EXPECT_TRUE(gm->SetDataInterConfig("3, 6"));
  EXPECT_EQ(gm->_numberShowInterAds, (std::vector<int>{3, 6}));
}

TEST_F(GameManagerTest, TextConversions) {
  GameManager* gm = Create("GameManager")->AddComponent<GameManager>();
  for (const auto& [text, expected] : std::vector<std::pair<const char*, bool>>{
           {"0", false}, {"false", true}, {"", true}, {" 0", true}, {"1", true}}) {
    gm->SetStatusAdsOpenWhenClickAds(text);
    EXPECT_EQ(gm->adsOpenWhenClickAds, expected) << "'" << text << "'";
  }
  EXPECT_TRUE(gm->SetSoundDogCry("2"));
  EXPECT_TRUE(gm->isPlaySoundDogCry);
  EXPECT_FALSE(gm->SetSoundDogCry("true"));
  EXPECT_TRUE(gm->isPlaySoundDogCry) << "a failed parse changes nothing";
  EXPECT_TRUE(gm->SetSoundDogCry(" 0 "));
  EXPECT_FALSE(gm->isPlaySoundDogCry);

  // The types are stored one by one: 4 is written, "x" fails, and the valid "6" after it is not
  // reached.
  EXPECT_FALSE(gm->SetDataTypeAds("4", "x", "6"));
  EXPECT_EQ(gm->typeBannerAds, 4) << "the ones before the failure are set";
  EXPECT_EQ(gm->typeInterAds, 0);
  EXPECT_EQ(gm->typeRewardAds, 0);

  KeyValueStore::DeleteAll();
  KeyValueStore::SetInt("RequireNetwork", 2);
  EXPECT_FALSE(gm->SetDataTypeRequireNetwork("one"));
  EXPECT_EQ(KeyValueStore::GetInt("RequireNetwork", -1), 2);
  EXPECT_TRUE(gm->SetDataTypeRequireNetwork("0"));
  EXPECT_EQ(KeyValueStore::GetInt("RequireNetwork", -1), 0);
  KeyValueStore::DeleteAll();
}

TEST_F(GameManagerTest, VersionIsReadOnTheFirstFrameAndADuplicateGoesAtOnce) {
  AppVersion::Set("1.4.9");
  GameManager* gm = Create("GameManager")->AddComponent<GameManager>();
  EXPECT_EQ(gm->currentVersionApp, "");
  StepFrames(1);
  EXPECT_EQ(gm->currentVersionApp, "1.4.9");
  EXPECT_TRUE(gm->IsNewVersion()) << "nothing named remotely yet: no update offered";
  // IsNewVersion is true when there is no update to offer: 1.4.9 against 1.5.0 is decided by 4 < 5
  // and gives false.
  gm->SetNewVersionApp("1.5.0");
  EXPECT_FALSE(gm->IsNewVersion());
  gm->SetNewVersionApp("1.x.0");
  EXPECT_TRUE(gm->IsNewVersion()) << "a comparison that fails offers no update";

  Ref<SceneObject> duplicate = Create("GameManager (2)");
  duplicate->AddComponent<GameManager>();
  EXPECT_TRUE(duplicate.IsEmpty()) << "destroyed at once, not at the end of the frame";
  EXPECT_EQ(GameManager::GetInstance(), gm);
  // The version is static state that outlives this engine, so it must not stay at 1.4.9 for later
  // tests.
  AppVersion::Set("1.0.0");
}

TEST_F(GameManagerTest, OpenDebugShowsTheConsoleObjects) {
  GameManager* gm = Create("GameManager")->AddComponent<GameManager>();
  SceneObject* window = Create("DebugWindow");
  SceneObject* popup = Create("DebugPopup");
  window->SetActive(false);
  popup->SetActive(false);
  gm->inGameDebugWindow = window;
  gm->inGameDebugPopup = popup;
  gm->ActionOpenDebug();
  EXPECT_TRUE(window->ActiveSelf());
  EXPECT_TRUE(popup->ActiveSelf());
}

}  // namespace
}  // namespace ink::test
