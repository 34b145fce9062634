/*
 * Holds the settings the game reads and the setters that turn remote text into them. Setters that
 * parse convert first and assign after, so a rejected text leaves the earlier value in place; two
 * of them write to the key-value store instead of a field. The installed version is read at start,
 * so a version comparison made before that sees an empty string and reports up to date.
 */
#include "settings/GameManager.h"

#include <cstdint>

#include "platform/engine/SceneObject.h"
#include "platform/engine/TextParse.h"
#include "platform/services/AppVersion.h"
#include "platform/store/KeyValueStore.h"
#include "settings/StoredKeys.h"

namespace ink {

namespace {

bool ParseInto(std::string_view text, int& target) {
  const std::optional<int> value = TextParse::WholeNumber(text);
  if (!value) return false;
  target = *value;
  return true;
}

}  // namespace

GameManager* GameManager::GetInstance() { return instance_.Get(); }

void GameManager::OnCreate() { instance_.Take(*this, DuplicateRule::MarkThenDestroyAtOnce); }

void GameManager::OnStart() { currentVersionApp = AppVersion::Get(); }

void GameManager::OnDestroy() { instance_.Release(*this); }

void GameManager::VisitRefs(RefVisitor& refs) {
  refs(adsController, admobController, admobConsentController, inGameDebugWindow, inGameDebugPopup);
}

void GameManager::SetStatusAds(bool adsAvailable) { isAdsAvailable = adsAvailable; }

bool GameManager::SetDataTypeRequireNetwork(std::string_view text) {
  const std::optional<int> value = TextParse::WholeNumber(text);
  if (!value) return false;
  KeyValueStore::SetInt(StoredKeys::requireNetwork, *value);
  return true;
}

bool GameManager::SetRangeShowRequireNetwork(std::string_view text) {
  const std::optional<int> value = TextParse::WholeNumber(text);
  if (!value) return false;
  KeyValueStore::SetInt(StoredKeys::rangeShowRequireNetwork, *value);
  return true;
}

bool GameManager::SetDataRangeShowInterWhenPlayAgain(std::string_view text) {
  return ParseInto(text, _rangeShowInterWhenPlayAgain);
}

bool GameManager::SetDataRangeShowBannerCollapAds(std::string_view text) {
  return ParseInto(text, _rangeShowBannerCollapAds);
}

bool GameManager::SetDataTypeAds(std::string_view dataBannerConfig, std::string_view dataInterConfig,
                                 std::string_view dataRewardConfig) {
  // && stops at the first failure: "5", "x", "2" sets typeBannerAds to 5 and leaves the other two
  // as they were.
  return ParseInto(dataBannerConfig, typeBannerAds) && ParseInto(dataInterConfig, typeInterAds) &&
         ParseInto(dataRewardConfig, typeRewardAds);
}

bool GameManager::SetDataInterConfig(std::string_view text) {
  std::vector<int> list;
  // "1,3,5" gives {1, 3, 5}; "1,,5" fails at the empty piece, before the member has been touched.
  for (std::string_view piece : TextParse::Split(text, ',')) {
    const std::optional<int> value = TextParse::WholeNumber(piece);
    if (!value) return false;
    list.push_back(*value);
  }
  // A new list, never an edit of the old one: the level flow may hold a copy taken from it earlier.
  _numberShowInterAds = std::move(list);
  return true;
}

bool GameManager::SetSoundDogCry(std::string_view text) {
  const std::optional<int> value = TextParse::WholeNumber(text);
  if (!value) return false;
  // Any number but zero counts as on, so "2" turns the sound on just as "1" does.
  isPlaySoundDogCry = *value != 0;
  return true;
}

void GameManager::SetNewVersionApp(std::string_view text) { newVersionApp = std::string(text); }

std::optional<bool> GameManager::CompareVersions(std::string_view installed, std::string_view remote) {
  const std::vector<std::string_view> mine = TextParse::Split(installed, '.');
  const std::vector<std::string_view> theirs = TextParse::Split(remote, '.');
  // "1.2" against "1.2.0" ends here with true, without comparing a single number.
  if (mine.size() != 3 || theirs.size() != 3) return true;
  // Numeric, from the left, decided by the first part that differs: 2.0.0 is newer than 1.9.9.
  for (size_t i = 0; i < 3; ++i) {
    const std::optional<int> a = TextParse::WholeNumber(mine[i]);
    const std::optional<int> b = TextParse::WholeNumber(theirs[i]);
    // Only the parts reached are checked: "2.0.x" against "1.0.0" is settled as true by the first
    // part, while "1.0.x" against "1.0.0" gets as far as the x and has no answer.
    if (!a || !b) return std::nullopt;
    if (*a < *b) return false;
    if (*a > *b) return true;
  }
  return true;
}

bool GameManager::IsNewVersion() const { return CompareVersions(currentVersionApp, newVersionApp).value_or(true); }

void GameManager::ActionOpenDebug() {
  // The two references are checked separately, so one that is missing does not keep the other
  // closed.
  if (SceneObject* window = inGameDebugWindow.Get()) window->SetActive(true);
  if (SceneObject* popup = inGameDebugPopup.Get()) popup->SetActive(true);
}

bool GameManager::SetTypeAdsWhenPlayInPopupLevelMenu(std::string_view text) {
  return ParseInto(text, typeShowAdsWhenPlayInPopupLevelMenu);
}

// Only the exact text "0" turns this off; an empty text or "00" turns it on, and no text is
// refused.
void GameManager::SetStatusAdsOpenWhenClickAds(std::string_view text) { adsOpenWhenClickAds = text != "0"; }

std::vector<int> GameManager::DefaultInterSchedule() {
  std::vector<int> list{1};
  for (int n = 3; n <= 89; ++n) list.push_back(n);
  for (int n = 92; n <= 101; n += 3) list.push_back(n);
  return list;
}

std::vector<int> GameManager::DefaultBannerSchedule() {
  std::vector<int> list;
  // Runs 2, 5, 8 and so on up to 2 + 3 * 33 = 101, which is also the last entry of the
  // interstitial schedule.
  for (int k = 0; k <= 33; ++k) list.push_back(2 + 3 * k);
  return list;
}

}  // namespace ink
