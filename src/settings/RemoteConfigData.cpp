/*
 * Runs one chain per request: fetch, check the outcome, activate, then apply the values in a fixed
 * order. The chain is made of static coroutines that carry a Ref to the instance, so it can finish
 * after the object is gone. Application fills the fields here first and the GameManager second,
 * and ends at the first unusable value with a log line naming it; what was set before that stays
 * set. Listeners are told once the GameManager's part has run, complete or not.
 */
#include "settings/RemoteConfigData.h"

#include <chrono>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/TextParse.h"
#include "platform/services/RemoteConfigService.h"
#include "settings/GameManager.h"

namespace ink {

namespace {

using Service = RemoteConfigService;

// The application stops at a value it cannot convert; the line names the value so a bad server edit is found.
void LogStop(std::string_view key, std::string_view text) {
  Log::Warning("RemoteConfigData: \"" + std::string(key) + "\" = \"" + std::string(text) +
               "\" cannot be used; the remote values from it on are not applied");
}

}  // namespace

RemoteConfigData* RemoteConfigData::Instance() { return instance_.Get(); }

void RemoteConfigData::OnCreate() {
  instance_.Take(*this, DuplicateRule::DestroyAtEndOfFrame);
  // A copy on its way out fetches too.
  CheckRemoteConfigValues();
}

void RemoteConfigData::OnDestroy() { instance_.Release(*this); }

Task<> RemoteConfigData::CheckRemoteConfigValues() { return FetchChain(this, false); }

Task<> RemoteConfigData::CheckRemoteConfigValuesAgain() { return FetchChain(this, true); }

// The returned task is dropped, so the caller neither waits for the chain nor learns how it ended;
// only the log tells.
void RemoteConfigData::FetchAgainWhenHaveNetwork() { CheckRemoteConfigValuesAgain(); }

Task<> RemoteConfigData::FetchChain(Ref<RemoteConfigData> self, bool again) {
  Log::Info("Fetching data...");
  // A cache lifetime of zero: every chain asks the server itself.
  const bool finished = co_await Service::FetchAsync(std::chrono::seconds(0));
  // Both branches lead to HandleFetch; the flag only decides which handler name an unsuccessful
  // fetch is logged under.
  if (again) co_await FetchCompleteAgain(self, finished);
  else co_await FetchComplete(self, finished);
}

Task<> RemoteConfigData::FetchComplete(Ref<RemoteConfigData> self, bool finished) {
  return HandleFetch(self, finished, "FetchComplete");
}

Task<> RemoteConfigData::FetchCompleteAgain(Ref<RemoteConfigData> self, bool finished) {
  return HandleFetch(self, finished, "FetchCompleteAgain");
}

// A view is enough for handlerName because both callers pass string literals, which outlive the
// coroutine.
Task<> RemoteConfigData::HandleFetch(Ref<RemoteConfigData> self, bool finished, std::string_view handlerName) {
  // An unfinished fetch ends the chain before the status is read, so neither kind of failure
  // activates or applies anything.
  if (!finished) {
    Log::Error("Retrieval hasn't finished.");
    co_return;
  }
  const Service::FetchStatus status = Service::LastFetchStatus();
  if (status != Service::FetchStatus::Success) {
    Log::Error(std::string(handlerName) + " was unsuccessful\nLastFetchStatus: " +
               std::string(Service::StatusName(status)));
    co_return;
  }
  // What the activation reports does not matter: the values active now are applied either way.
  co_await Service::ActivateAsync();
  ApplyRemoteValues(self);
}

void RemoteConfigData::ApplyRemoteValues(Ref<RemoteConfigData> self) {
  Log::Info("Remote data loaded and ready for use. Last fetch time " + Service::FormatTime(Service::LastFetchTime()) +
            ".");

  const std::string adsAvailableText = Service::GetString("Ads_Available");
  const std::optional<bool> isShowNativeAds = Service::GetBool("isShowNativeAds");

  // A duplicate's own fields are gone with it by now; its values still reach the GameManager and the store.
  if (!isShowNativeAds) return LogStop("isShowNativeAds", Service::GetString("isShowNativeAds"));
  if (RemoteConfigData* data = self.Get()) data->isShowNativeAds = *isShowNativeAds;

  std::optional<AdsAvailable> record;
  // An empty text passes with no record: adsAvailable is emptied and the chain goes on, until
  // ApplyToGameManager stops at the missing record.
  if (!AdsAvailable::FromJson(adsAvailableText, record)) return LogStop("Ads_Available", adsAvailableText);
  if (RemoteConfigData* data = self.Get()) data->adsAvailable = record;

  // Looked up only after the two fields above are set, so those keep their new values even when
  // there is no GameManager.
  GameManager* gm = GameManager::GetInstance();
  if (!gm) {
    Log::Warning("RemoteConfigData: there is no GameManager; the remote values from \"chooseTypeBannerAds\" on are "
                 "not applied");
    return;
  }
  ApplyToGameManager(*gm, record, adsAvailableText);
  gm->onRemoteValuesApplied.Invoke();
}

void RemoteConfigData::ApplyToGameManager(GameManager& gm, const std::optional<AdsAvailable>& record,
                                          std::string_view adsAvailableText) {
  // Every text is copied into a local before the first setter runs. The setters and LogStop take
  // views, and these strings keep the characters alive until the function returns.
  const std::string rangeShowInterWhenPlayAgain = Service::GetString("rangeShowInterWhenPlayAgain");
  const std::string rangeShowBannerCollapAds = Service::GetString("rangeShowBannerCollapAds");
  const std::string chooseTypeBannerAds = Service::GetString("chooseTypeBannerAds");
  const std::string chooseTypeInterAds = Service::GetString("chooseTypeInterAds");
  const std::string chooseTypeRewardAds = Service::GetString("chooseTypeRewardAds");
  const std::string requireNetwork = Service::GetString("requireNetwork");
  const std::string numberShowInterAds = Service::GetString("numberShowInterAds");
  const std::string rangeShowPopupRequireNetwork = Service::GetString("rangeShowPopupRequireNetwork");
  const std::string newVersionApp = Service::GetString("newVersionApp");
  const std::string playSoundDogCry = Service::GetString("playSoundDogCry");
  const std::string typeAdsWhenPlayInPopupLevelMenu = Service::GetString("typeAdsWhenPlayInPopupLevelMenu");
  const std::string adsOpenWhenClickAds = Service::GetString("adsOpenWhenClickAds");

  if (!gm.SetDataTypeAds(chooseTypeBannerAds, chooseTypeInterAds, chooseTypeRewardAds)) {
    // SetDataTypeAds answers only false, so the texts are parsed again in its own order to find
    // the one to name. With "1", "x", "y" the log names chooseTypeInterAds; when the first two
    // convert, the third must be the culprit.
    if (!TextParse::WholeNumber(chooseTypeBannerAds)) return LogStop("chooseTypeBannerAds", chooseTypeBannerAds);
    if (!TextParse::WholeNumber(chooseTypeInterAds)) return LogStop("chooseTypeInterAds", chooseTypeInterAds);
    return LogStop("chooseTypeRewardAds", chooseTypeRewardAds);
  }
  if (!gm.SetDataRangeShowBannerCollapAds(rangeShowBannerCollapAds))
    return LogStop("rangeShowBannerCollapAds", rangeShowBannerCollapAds);
  if (!gm.SetDataRangeShowInterWhenPlayAgain(rangeShowInterWhenPlayAgain))
    return LogStop("rangeShowInterWhenPlayAgain", rangeShowInterWhenPlayAgain);
  // The record may be empty here, and reading it would then be undefined. By this point the ad
  // types and both ranges are already applied; the status and everything below it are not.
  if (!record) return LogStop("Ads_Available", adsAvailableText);
  gm.SetStatusAds(record->ads_available);
  if (!gm.SetDataInterConfig(numberShowInterAds)) return LogStop("numberShowInterAds", numberShowInterAds);
  // This value and the next go to the key-value store, so they are written there even if a later
  // value stops the application.
  if (!gm.SetDataTypeRequireNetwork(requireNetwork)) return LogStop("requireNetwork", requireNetwork);
  if (!gm.SetRangeShowRequireNetwork(rangeShowPopupRequireNetwork))
    return LogStop("rangeShowPopupRequireNetwork", rangeShowPopupRequireNetwork);
  // Takes any text, so it has no failure branch; an unusable version shows up only when versions
  // are compared, where it counts as up to date.
  gm.SetNewVersionApp(newVersionApp);
  if (!gm.SetSoundDogCry(playSoundDogCry)) return LogStop("playSoundDogCry", playSoundDogCry);
  if (!gm.SetTypeAdsWhenPlayInPopupLevelMenu(typeAdsWhenPlayInPopupLevelMenu))
    return LogStop("typeAdsWhenPlayInPopupLevelMenu", typeAdsWhenPlayInPopupLevelMenu);
  gm.SetStatusAdsOpenWhenClickAds(adsOpenWhenClickAds);
  // Reached only when nothing above stopped. A later application that stops halfway leaves the
  // flag true, so it says that some application was complete, not that the latest one was.
  gm.isGetDataConfigFromRemote = true;
}

}  // namespace ink
