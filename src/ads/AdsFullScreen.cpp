/*
 * Loads, shows and reloads full-screen ads from two SDKs, with "Admob" tried first and "Applovin"
 * as the fallback. A show call hands the caller's action either to the ad's own close and fail
 * events or to a waiting list that the "Applovin" handlers drain. Load failures count into a
 * backoff and lead to StartReload, which keeps one run pending per kind; the run waits for the
 * network, then for the backoff, and loads again. Callbacks and coroutines can outlive the
 * controller, so they carry a Ref to it and test that before touching any member.
 */
#include "ads/AdsFullScreen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "ads/AdEventSubscriptions.h"
#include "ads/AdsController.h"
#include "analytics/TrackingManager.h"
#include "net/NetworkUtil.h"
#include "platform/adsdk/ApplovinCallbacks.h"
#include "platform/adsdk/ApplovinSdk.h"
#include "platform/engine/Log.h"
#include "platform/engine/TaskScheduler.h"

namespace ink {
namespace {

// Takes the list by value, so the loop walks its own copy while an action is free to add to the
// member list it came from. Empty actions are skipped, because the show methods queue whatever the
// caller passed, null included.
void RunAll(std::vector<AdsFullScreen::Action> actions) {
  for (const AdsFullScreen::Action& action : actions)
    if (action) action();
}

}  // namespace

void AdsFullScreen::DestroyLoaded() {
  // The ads' own events hold handlers on this part of the controller: a destroyed ad raises nothing more.
  if (interstitialAd) interstitialAd->Destroy();
  if (rewardedAd) rewardedAd->Destroy();
  // With both pointers null, CanShowRewardAd answers false and a second call here does nothing.
  interstitialAd = nullptr;
  rewardedAd = nullptr;
}

// ---- the "Applovin" handlers ----

void AdsFullScreen::ListenToApplovinRewarded(AdEventSubscriptions& handlers) {
  ApplovinRewardedAdEvents& rewarded = ApplovinCallbacks::Rewarded();
  handlers.Add(rewarded.OnAdLoadedEvent, [this](std::string, ApplovinAdInfo) {
    retryAttempt = 0;
    applovinRewardBackoff_.Filled();
  });
  // A failure is counted before the run is requested, and the run reads the count only when its
  // own wait starts. A failure that arrives while a run is already pending can therefore still
  // lengthen that run's wait.
  handlers.Add(rewarded.OnAdLoadFailedEvent, [this](std::string, ApplovinErrorInfo) {
    applovinRewardBackoff_.Failed();
    StartReload(ReloadKind::Applovin);
  });
  handlers.Add(rewarded.OnAdHiddenEvent, [this](std::string, ApplovinAdInfo) {
    ads_.isShowingAdsDontChangeState = false;
    LoadRewardedAd();
  });
  handlers.Add(rewarded.OnAdDisplayFailedEvent, [this](std::string, ApplovinErrorInfo, ApplovinAdInfo) { LoadRewardedAd(); });
  // The reward event, not the hidden one, drains OnRewardHidden, whatever the list's name
  // suggests.
  handlers.Add(rewarded.OnAdReceivedRewardEvent,
               [this](std::string, ApplovinReward, ApplovinAdInfo) { OnRewardedAdReceivedRewardEvent(); });
}

void AdsFullScreen::ListenToApplovinInterstitial(AdEventSubscriptions& handlers) {
  ApplovinFullScreenAdEvents& inter = ApplovinCallbacks::Interstitial();
  handlers.Add(inter.OnAdLoadedEvent, [this](std::string, ApplovinAdInfo) {
    retryAttempt = 0;
    applovinInterBackoff_.Filled();
  });
  handlers.Add(inter.OnAdLoadFailedEvent, [this](std::string, ApplovinErrorInfo) {
    applovinInterBackoff_.Failed();
    StartReload(ReloadKind::Applovin);
  });
  handlers.Add(inter.OnAdHiddenEvent, [this](std::string, ApplovinAdInfo) { OnInterstitialHiddenEvent(); });
  handlers.Add(inter.OnAdDisplayFailedEvent,
               [this](std::string, ApplovinErrorInfo, ApplovinAdInfo) { OnInterstitialAdFailedToDisplayEvent(); });
}

// ---- reload tasks ----

int64_t AdsFullScreen::ReloadDelayMs(ReloadKind kind) const {
  // The two "Admob" kinds return from the switch; Applovin breaks out to the shared calculation
  // below. If its interstitial backoff stands at 40000 ms and its rewarded one at 10000 ms, the
  // run waits 40000 ms, so the unit that fails more often sets the pace for both.
  switch (kind) {
    case ReloadKind::Inter: return interBackoff_.DelayMs();
    case ReloadKind::Reward: return rewardBackoff_.DelayMs();
    case ReloadKind::Applovin: break;
  }
  // One run reloads both "Applovin" units (a banner failure starts it too, and counts for neither).
  return std::max(applovinInterBackoff_.DelayMs(), applovinRewardBackoff_.DelayMs());
}

// Returns a reference so that StartReload can raise the flag and ReloadAds can lower it through
// the same lookup. Each kind has its own flag, so a waiting interstitial run does not hold back a
// rewarded one.
bool& AdsFullScreen::PendingFlag(ReloadKind kind) {
  switch (kind) {
    case ReloadKind::Inter: return interReloadPending_;
    case ReloadKind::Reward: return rewardReloadPending_;
    case ReloadKind::Applovin: break;
  }
  return applovinReloadPending_;
}

void AdsFullScreen::StartReload(ReloadKind kind) {
  // Repeated failures while a run waits would otherwise multiply the pending runs.
  bool& pending = PendingFlag(kind);
  if (pending) return;
  // Raised before the coroutine is called, so a second failure finds the flag set however far the
  // run has got.
  pending = true;
  ReloadAds(Ref<AdsController>(&ads_), kind);
}

// Works in two stages: probe until the network answers, then wait out the backoff and load. The
// members used here live inside the controller, so `alive` is tested after each co_await and
// before any member is read. It is a by-value parameter, which keeps the Ref in the coroutine's
// own frame for as long as the run is suspended.
Task<> AdsFullScreen::ReloadAds(Ref<AdsController> alive, ReloadKind kind) {
  const char* startLine = kind == ReloadKind::Inter    ? "Run Reload Inter Ads"
                          : kind == ReloadKind::Reward ? "Run Reload Reward Ads"
                                                       : "Run Reload Applovin Ads";
  // The pause between two probes while offline: 4 s for the interstitial, 2 s for the rewarded ad,
  // 64 s for "Applovin". It stays fixed, unlike the online wait, which follows the failure count.
  const int64_t offlineDelayMs = kind == ReloadKind::Inter ? 4000 : kind == ReloadKind::Reward ? 2000 : 64000;
  while (true) {
    Log::Error(startLine);
    const bool online = co_await NetworkUtil::GetInternetStatus();
    Log::Error("Wait Run ReloadAds Result");
    if (!alive) co_return;
    if (online) break;
    co_await Delay(offlineDelayMs);
    if (!alive) co_return;
  }
  // Online but failing again and again (nothing to fill): each run waits longer than the one before.
  co_await Delay(ReloadDelayMs(kind));
  if (!alive) co_return;
  // Lowered before the load, so that its failure can start the next run.
  PendingFlag(kind) = false;
  switch (kind) {
    case ReloadKind::Inter: LoadInterstitialAd(); break;
    case ReloadKind::Reward: LoadRewardedAd(); break;
    case ReloadKind::Applovin:
      // A load needs a started SDK. When it is not up yet, this run starts it in place of loading
      // the two units.
      if (ads_.isApplovinInited) {
        LoadInterstitialApplovin();
        LoadRewardedAdApplovin();
      } else {
        ads_.StartApplovinSdk();
      }
      break;
  }
}

// ---- interstitial ----

void AdsFullScreen::LoadInterstitialAd() {
  // The previous ad is destroyed before the new request goes out, so until the callback stores a
  // new one there is no "Admob" interstitial and ShowInterstitialAd falls back to "Applovin".
  if (interstitialAd) {
    interstitialAd->Destroy();
    interstitialAd = nullptr;
  }
  AdmobInterstitialAd::Load(ads_.interId, ads_.MakeRequest(),
                            [this, alive = Ref<AdsController>(&ads_)](std::shared_ptr<AdmobInterstitialAd> ad,
                                                                      std::optional<AdmobAdError> error) {
                              // The controller went away during the load. Nobody would own the new
                              // ad, so it is destroyed here, and no member is touched because
                              // `this` is gone as well.
                              if (!alive) {
                                if (ad) ad->Destroy();
                                return;
                              }
                              if (!ad || error) {
                                Log::Error("Interstitial ad failed to load" + (error ? error->ToString() : std::string()));
                                interBackoff_.Failed();
                                StartReload(ReloadKind::Inter);
                                return;
                              }
                              Log::Info("Interstitial ad loaded successfully " + ad->GetResponseInfo().ToString());
                              interBackoff_.Filled();
                              // Stored only after the failure checks, so interstitialAd is either
                              // null or an ad that loaded without an error.
                              interstitialAd = ad;
                              InterstitialEvent(ad);
                            });
}

void AdsFullScreen::InterstitialEvent(const std::shared_ptr<AdmobInterstitialAd>& ad) {
  if (!ad) return;
  ad->OnAdPaid += [](AdmobAdValue value) {
    Log::Info("Interstitial ad paid " + std::to_string(value.Value()) + " " + value.CurrencyCode() + ".");
  };
  ad->OnAdImpressionRecorded += [] { Log::Info("Interstitial ad recorded an impression."); };
  ad->OnAdClicked += [] { Log::Info("Interstitial ad was clicked."); };
  ad->OnAdFullScreenContentOpened += [] {
    Log::Info("Interstitial ad full screen content opened.");
    if (TrackingManager* tracking = TrackingManager::instance.Get()) tracking->ad_inter_show("Admob");
  };
  // Closing the ad starts the next load, which keeps the cycle going without a call from outside.
  // The handler holds a plain `this`, which is why DestroyLoaded must run before this object goes.
  ad->OnAdFullScreenContentClosed += [this] {
    ads_.isShowingAdsDontChangeState = false;
    Log::Info("Interstitial ad full screen content closed.");
    LoadInterstitialAd();
  };
  ad->OnAdFullScreenContentFailed += [this](AdmobAdError error) {
    Log::Error("Interstitial ad failed to open full screen content with error : " + error.ToString());
    LoadInterstitialAd();
  };
}

// The action runs whichever way this goes: at once when ads are not available, after the ad when
// one is shown, or at once from the "Applovin" path when neither network has an ad ready.
void AdsFullScreen::ShowInterstitialAd(Action action) {
  if (!AdsController::AdsAvailableNow()) {
    if (action) action();
    return;
  }
  if (interstitialAd && interstitialAd->CanShowAd()) {
    if (!AdsController::AdsOpenWhenClickAdsNow()) ads_.isShowingAdsDontChangeState = true;
    // Attached before Show, so a close or a failure raised during that call already finds the
    // action.
    AttachFollowUp(*interstitialAd, std::move(action));
    interstitialAd->Show();
    return;
  }
  ShowInterstitialAdApplovin(std::move(action));
  Log::Error("Interstitial ad admob not ready");
}

void AdsFullScreen::ShowInterstitialAdApplovin(Action action) {
  if (ApplovinSdk::IsInterstitialReady(ads_.interAdUnitIdApplovin)) {
    Log::Info("Show interstitial ad applovin");
    if (TrackingManager* tracking = TrackingManager::instance.Get()) tracking->ad_inter_show("Applovin");
    // Queued before the SDK is asked to show, so an event raised during that call still finds the
    // action in the list.
    OnInterstitialHidden.push_back(std::move(action));
    ApplovinSdk::ShowInterstitial(ads_.interAdUnitIdApplovin);
    return;
  }
  Log::Warning("Interstitial ad applovin is not ready. Make sure to load it before showing.");
  // No ad means no event to wait for, so the caller goes on immediately; the load that follows is
  // for the next request.
  if (action) action();
  LoadInterstitialApplovin();
}

void AdsFullScreen::OnInterstitialHiddenEvent() {
  ads_.isShowingAdsDontChangeState = false;
  // Taken out first: an action may ask for the next interstitial, which adds to a fresh list.
  RunAll(std::exchange(OnInterstitialHidden, {}));
  Log::Info("Action in interstitial invoked");
  LoadInterstitialApplovin();
}

void AdsFullScreen::OnInterstitialAdFailedToDisplayEvent() {
  // No hidden event follows an ad that never showed: the actions that waited for it run now, once, as the "Admob"
  // ad that cannot open runs its own. Left waiting, the Play, Next or replay that asked for the ad would do
  // nothing, and would fire later at some unrelated close.
  RunAll(std::exchange(OnInterstitialHidden, {}));
  LoadInterstitialApplovin();
}

void AdsFullScreen::LoadInterstitialApplovin() { ApplovinSdk::LoadInterstitial(ads_.interAdUnitIdApplovin); }

// ---- rewarded ----

void AdsFullScreen::LoadRewardedAd() {
  if (rewardedAd) {
    rewardedAd->Destroy();
    rewardedAd = nullptr;
  }
  AdmobRewardedAd::Load(ads_.rewardId, ads_.MakeRequest(),
                        [this, alive = Ref<AdsController>(&ads_)](std::shared_ptr<AdmobRewardedAd> ad,
                                                                  std::optional<AdmobAdError> error) {
                          if (!alive) {
                            if (ad) ad->Destroy();
                            return;
                          }
                          if (!ad || error) {
                            // The same handling as for the interstitial, but with its own backoff
                            // and pending flag, so failures of one format do not slow the other.
                            Log::Error("Reward fialed to load" + (error ? error->ToString() : std::string()));
                            rewardBackoff_.Failed();
                            StartReload(ReloadKind::Reward);
                            return;
                          }
                          Log::Info("Rewarded ad loaded");
                          rewardBackoff_.Filled();
                          rewardedAd = ad;
                          RewardedAdEvent(ad);
                        });
}

void AdsFullScreen::RewardedAdEvent(const std::shared_ptr<AdmobRewardedAd>& ad) {
  if (!ad) return;
  ad->OnAdPaid += [](AdmobAdValue value) {
    Log::Info("Rewarded ad paid " + std::to_string(value.Value()) + " " + value.CurrencyCode() + ".");
  };
  ad->OnAdImpressionRecorded += [] { Log::Info("Rewarded ad recorded an impression."); };
  ad->OnAdClicked += [] { Log::Info("Rewarded ad was clicked."); };
  ad->OnAdFullScreenContentOpened += [] {
    Log::Info("Rewarded ad full screen content opened.");
    if (TrackingManager* tracking = TrackingManager::instance.Get()) tracking->ad_reward_show("Admob");
  };
  ad->OnAdFullScreenContentClosed += [this] {
    ads_.isShowingAdsDontChangeState = false;
    Log::Info("Rewarded ad full screen content closed.");
    LoadRewardedAd();
  };
  ad->OnAdFullScreenContentFailed += [this](AdmobAdError error) {
    Log::Error("Rewarded ad failed to open full screen content with error : " + error.ToString());
    LoadRewardedAd();
  };
}

// Looks at the "Admob" ad only. It can answer false while ShowRewardAd would still find an
// "Applovin" ad ready.
bool AdsFullScreen::CanShowRewardAd() const { return rewardedAd && rewardedAd->CanShowAd(); }

void AdsFullScreen::ShowRewardAd(Action action) {
  if (rewardedAd && rewardedAd->CanShowAd()) {
    AttachFollowUp(*rewardedAd, std::move(action));
    if (!AdsController::AdsOpenWhenClickAdsNow()) ads_.isShowingAdsDontChangeState = true;
    // The SDK's reward callback only logs. The caller's action was attached above and runs from
    // the ad's close or fail event.
    rewardedAd->Show([](AdmobReward) { Log::Info("Given reward to player"); });
    return;
  }
  Log::Error("rewarded ad not found");
  ShowRewardedAdApplovin(std::move(action));
}

void AdsFullScreen::ShowRewardedAdApplovin(Action action) {
  if (ApplovinSdk::IsRewardedAdReady(ads_.rewardAdUnitIdApplovin)) {
    OnRewardHidden.push_back(std::move(action));
    if (TrackingManager* tracking = TrackingManager::instance.Get()) tracking->ad_reward_show("Applovin");
    ApplovinSdk::ShowRewardedAd(ads_.rewardAdUnitIdApplovin);
    return;
  }
  Log::Warning("Rewarded ad applovin is not ready. Make sure to load it before showing.");
  LoadRewardedAdApplovin();
}

void AdsFullScreen::OnRewardedAdReceivedRewardEvent() { RunAll(std::exchange(OnRewardHidden, {})); }

void AdsFullScreen::LoadRewardedAdApplovin() { ApplovinSdk::LoadRewardedAd(ads_.rewardAdUnitIdApplovin); }

// Static, because it needs only the ad and the action; both "Admob" show methods use it. An empty
// action attaches nothing.
void AdsFullScreen::AttachFollowUp(AdmobFullScreenAd& ad, Action action) {
  if (!action) return;
  // The caller's action waits for the close, and also runs (once) when the ad cannot open at all: otherwise the
  // Play, Next or replay that asked for the ad would do nothing and leave the player stuck.
  auto once = std::make_shared<Action>(std::move(action));
  auto run = [once] {
    if (!*once) return;
    // Emptied before the call, so an action that causes the same event to be raised again cannot
    // run a second time.
    Action pending = std::exchange(*once, nullptr);
    pending();
  };
  ad.OnAdFullScreenContentClosed += run;
  ad.OnAdFullScreenContentFailed += [run](AdmobAdError) { run(); };
}

}  // namespace ink
