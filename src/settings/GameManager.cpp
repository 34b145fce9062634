#include "settings/GameManager.h"

#include <cstdint>

#include "ads/AdmobConsentController.h"
#include "ads/AdmobController.h"
#include "ads/AdsController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/services/AppVersion.h"
#include "platform/store/KeyValueStore.h"
#include "settings/StoredKeys.h"

namespace ink {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t at = text.find(separator, start);
    if (at == std::string_view::npos) {
      parts.push_back(text.substr(start));
      return parts;
    }
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

bool ParseInto(std::string_view text, int& target) {
  const std::optional<int> value = GameManager::ParseWholeNumber(text);
  if (!value) return false;
  target = *value;
  return true;
}

}  // namespace

GameManager* GameManager::GetInstance() { return instance_.Get(); }

AdsController* GameManager::Ads() {
  GameManager* game = GetInstance();
  return game ? game->adsController.Get() : nullptr;
}

void GameManager::OnCreate() {
  Engine::Instance().DontDestroyOnLoad(&Owner());
  if (instance_ && instance_.Get() != this) {
    Engine::Instance().DestroyImmediate(&Owner());
    return;
  }
  instance_ = this;
}

void GameManager::OnStart() { currentVersionApp = AppVersion::Get(); }

void GameManager::OnDestroy() {
  if (instance_.Get() == this) instance_.Reset();
}

void GameManager::VisitRefs(RefVisitor& refs) {
  refs(adsController, admobController, admobConsentController, inGameDebugWindow, inGameDebugPopup);
}

std::optional<int> GameManager::ParseWholeNumber(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  constexpr int64_t limit = int64_t{1} << 31;  // magnitude of the smallest int
  int64_t magnitude = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > limit) return std::nullopt;
  }
  if (!negative && magnitude == limit) return std::nullopt;
  return static_cast<int>(negative ? -magnitude : magnitude);
}

void GameManager::SetStatusAds(bool adsAvailable) { isAdsAvailable = adsAvailable; }

bool GameManager::SetDataTypeRequireNetwork(std::string_view text) {
  const std::optional<int> value = ParseWholeNumber(text);
  if (!value) return false;
  KeyValueStore::SetInt(StoredKeys::requireNetwork, *value);
  return true;
}

bool GameManager::SetRangeShowRequireNetwork(std::string_view text) {
  const std::optional<int> value = ParseWholeNumber(text);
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
  return ParseInto(dataBannerConfig, typeBannerAds) && ParseInto(dataInterConfig, typeInterAds) &&
         ParseInto(dataRewardConfig, typeRewardAds);
}

bool GameManager::SetDataInterConfig(std::string_view text) {
  std::vector<int> list;
  for (std::string_view piece : Split(text, ',')) {
    const std::optional<int> value = ParseWholeNumber(piece);
    if (!value) return false;
    list.push_back(*value);
  }
  // A new list, never an edit of the old one: the level flow may hold a copy taken from it earlier.
  _numberShowInterAds = std::move(list);
  return true;
}

bool GameManager::SetSoundDogCry(std::string_view text) {
  const std::optional<int> value = ParseWholeNumber(text);
  if (!value) return false;
  isPlaySoundDogCry = *value != 0;
  return true;
}

void GameManager::SetNewVersionApp(std::string_view text) { newVersionApp = std::string(text); }

std::optional<bool> GameManager::CompareVersions(std::string_view installed, std::string_view remote) {
  const std::vector<std::string_view> mine = Split(installed, '.');
  const std::vector<std::string_view> theirs = Split(remote, '.');
  if (mine.size() != 3 || theirs.size() != 3) return true;
  // Numeric, from the left, decided by the first part that differs: 2.0.0 is newer than 1.9.9.
  for (size_t i = 0; i < 3; ++i) {
    const std::optional<int> a = ParseWholeNumber(mine[i]);
    const std::optional<int> b = ParseWholeNumber(theirs[i]);
    if (!a || !b) return std::nullopt;
    if (*a < *b) return false;
    if (*a > *b) return true;
  }
  return true;
}

bool GameManager::IsNewVersion() const { return CompareVersions(currentVersionApp, newVersionApp).value_or(true); }

void GameManager::ActionOpenDebug() {
  if (SceneObject* window = inGameDebugWindow.Get()) window->SetActive(true);
  if (SceneObject* popup = inGameDebugPopup.Get()) popup->SetActive(true);
}

bool GameManager::SetTypeAdsWhenPlayInPopupLevelMenu(std::string_view text) {
  return ParseInto(text, typeShowAdsWhenPlayInPopupLevelMenu);
}

void GameManager::SetStatusAdsOpenWhenClickAds(std::string_view text) { adsOpenWhenClickAds = text != "0"; }

std::vector<int> GameManager::DefaultInterSchedule() {
  std::vector<int> list{1};
  for (int n = 3; n <= 89; ++n) list.push_back(n);
  for (int n = 92; n <= 101; n += 3) list.push_back(n);
  return list;
}

std::vector<int> GameManager::DefaultBannerSchedule() {
  std::vector<int> list;
  for (int k = 0; k <= 33; ++k) list.push_back(2 + 3 * k);
  return list;
}

}  // namespace ink
