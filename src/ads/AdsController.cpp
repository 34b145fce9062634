/*
 * Brings up both ad networks, hands the work of each format to its part and ends the start-up
 * phase. OnCreate fills in the unit ids that the later loads use. InitMobileAds loads the "Admob"
 * formats directly, while the "Applovin" interstitial, rewarded ad and MREC wait until their SDK
 * reports itself initialized; RestartAds repeats the loads later. Meanwhile OnUpdate counts game
 * time as a fallback that ends the phase if nothing else has.
 */
#include "ads/AdsController.h"

#include <string>
#include <utility>

#include "ads/AdsSettings.h"
#include "analytics/TrackingManager.h"
#include "platform/adsdk/ApplovinCallbacks.h"
#include "platform/adsdk/ApplovinSdk.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "settings/GameManager.h"

namespace ink {
namespace {

constexpr float kSkipOpenAdsSeconds = 10.0f;

}  // namespace

// Members not listed here take their header initialisers: the clone gets fresh parts of its own,
// its flags start out false, and its reference members name its own parts' state instead of the
// source's.
AdsController::AdsController(const AdsController& other)
    : Behaviour(other),
      bannerId(other.bannerId),
      interId(other.interId),
      rewardId(other.rewardId),
      openAdsId(other.openAdsId),
      nativeAdsId(other.nativeAdsId),
      bannerCollapseId(other.bannerCollapseId),
      bannerAdUnitIdApplovin(other.bannerAdUnitIdApplovin),
      rewardAdUnitIdApplovin(other.rewardAdUnitIdApplovin),
      interAdUnitIdApplovin(other.interAdUnitIdApplovin),
      mrecAdUnitId(other.mrecAdUnitId),
      requestKeyword_(other.requestKeyword_),
      applovinSdkKey_(other.applovinSdkKey_) {
  // adNativePanel is a reference, so this assignment writes into the clone's own nativeOverlay_;
  // in the initialiser list it would bind to the source's panel.
  adNativePanel = other.adNativePanel;
}

AdsController* AdsController::Current() {
  GameManager* game = GameManager::GetInstance();
  return game ? game->adsController.Get() : nullptr;
}

bool AdsController::AdsAvailableNow() {
  GameManager* game = GameManager::GetInstance();
  return !game || game->isAdsAvailable;
}

bool AdsController::AdsOpenWhenClickAdsNow() {
  GameManager* game = GameManager::GetInstance();
  return !game || game->adsOpenWhenClickAds;
}

void AdsController::ApplySettings(const Settings::Ads& ads) {
  bannerId = ads.admob.bannerId;
  interId = ads.admob.interId;
  rewardId = ads.admob.rewardId;
  openAdsId = ads.admob.openAdsId;
  nativeAdsId = ads.admob.nativeAdsId;
  bannerCollapseId = ads.admob.bannerCollapseId;
  bannerAdUnitIdApplovin = ads.applovin.bannerId;
  rewardAdUnitIdApplovin = ads.applovin.rewardId;
  interAdUnitIdApplovin = ads.applovin.interId;
  mrecAdUnitId = ads.applovin.mrecId;
  requestKeyword_ = ads.requestKeyword;
  applovinSdkKey_ = ads.applovin.sdkKey;
}

void AdsController::OnCreate() { ApplySettings(AdsSettings::Get()); }

void AdsController::OnStart() {
  // Set without raising OnStartUpPhaseOver, since there is no first scene to leave.
  if (!expectFirstSceneHandOver_) isHomeScene = true;
  appOpen_.ListenToAppState();
}

void AdsController::OnUpdate() {
  // Counting stops once the limit is passed: 9.99 s plus a frame of 0.02 s gives 10.01, and the
  // test below fires in that same frame. If isHomeScene is already true by then, it does nothing.
  if (elapsedTime <= kSkipOpenAdsSeconds) elapsedTime += Time::DeltaTime();
  if (elapsedTime > kSkipOpenAdsSeconds && !isSkipOpenAds && !isHomeScene) {
    isSkipOpenAds = true;
    isHomeScene = true;
    LoadHomeSceneWithSkipOpenAds();
  }
}

void AdsController::VisitRefs(RefVisitor& refs) { refs(adNativePanel); }

void AdsController::OnDestroy() {
  // The event sources are cut off before the loaded ads are dropped, so these handlers do not run
  // on a half-cleared controller.
  appOpen_.StopListeningToAppState();
  applovinHandlers_.RemoveAll();
  appOpen_.DestroyLoaded();
  nativeOverlay_.DestroyLoaded();
  fullScreen_.DestroyLoaded();
  banners_.DestroyLoaded();
}

AdmobAdRequest AdsController::MakeRequest() const {
  AdmobAdRequest request;
  if (!requestKeyword_.empty()) request.keywords.insert(requestKeyword_);
  return request;
}

// ---- start-up ----

void AdsController::InitMobileAds() {
  isAdmobInited = true;
  LoadBannerAd();
  LoadOpenAdsFirstTime();
  LoadNativeAdOverlay();
  LoadInterstitialAd();
  LoadRewardedAd();
  StartApplovinSdk();
  RegisterApplovinHandlers();
}

void AdsController::StartApplovinSdk() {
  ApplovinSdk::SetSdkKey(applovinSdkKey_);
  ApplovinSdk::InitializeSdk();
}

void AdsController::RestartAds() {
  Log::Info("Restart Ads");
  Log::Info("Ads Initialising");
  LoadBannerAd();
  LoadOpenAdsChangeState();
  LoadInterstitialAd();
  LoadNativeAdOverlay();
  LoadRewardedAd();
  // Until the SDK has started, these loads are left to OnApplovinSdkInitialized, which makes the
  // same ones.
  if (isApplovinInited) {
    fullScreen_.LoadInterstitialApplovin();
    fullScreen_.LoadRewardedAdApplovin();
    CreateMREC();
  } else {
    StartApplovinSdk();
  }
  if (TrackingManager* tracking = TrackingManager::instance.Get()) tracking->ActionReconnectNetwork();
}

void AdsController::RegisterApplovinHandlers() {
  // A second start-up (consent and a later one) would otherwise run every handler twice per event.
  applovinHandlers_.RemoveAll();
  applovinHandlers_.Add(ApplovinCallbacks::OnSdkInitializedEvent(),
                        [this](ApplovinSdkConfiguration) { OnApplovinSdkInitialized(); });
  fullScreen_.ListenToApplovinRewarded(applovinHandlers_);
  banners_.ListenToApplovinBanner(applovinHandlers_);
  fullScreen_.ListenToApplovinInterstitial(applovinHandlers_);
  banners_.ListenToMRec(applovinHandlers_);
}

void AdsController::OnApplovinSdkInitialized() {
  Log::Info("AppLovin SDK is initialized, start loading ads");
  isApplovinInited = true;
  banners_.CreateApplovinBanner();
  fullScreen_.LoadInterstitialApplovin();
  fullScreen_.LoadRewardedAdApplovin();
  CreateMREC();
}

// ---- the end of the start-up phase ----

void AdsController::LoadHomeSceneWithSkipOpenAds() {
  // Raises the event on each call, unlike FinishStartUpPhase; OnUpdate tests isHomeScene before it
  // comes here.
  isHomeScene = true;
  OnStartUpPhaseOver.Invoke();
}

void AdsController::FinishStartUpPhase() {
  if (isHomeScene) return;
  // Set before the event, so a listener that calls back in here finds the phase over and returns.
  isHomeScene = true;
  OnStartUpPhaseOver.Invoke();
}

}  // namespace ink
