/*
 * Forwards static calls to the network object held by the current AdSdkCore, so the class keeps no
 * state itself. Commands fetch the core through Require with a phrase naming the request, the
 * readiness and start-up queries through Current; where there is no core, a command does nothing
 * and a query answers false. Full-screen calls create their unit on demand, whereas loading,
 * showing or hiding a banner or MREC needs a view created first.
 */
#include "platform/adsdk/ApplovinSdk.h"

#include "platform/adsdk/AdSdkCore.h"

namespace ink {

namespace {

using Kind = ApplovinAdViewUnit::Kind;

ApplovinNetwork* Network(const char* what) {
  AdSdkCore* core = AdSdkCore::Require(what);
  return core ? &core->Applovin() : nullptr;
}

// Null in two cases, no core or no view under this id and kind, and the callers treat both as
// nothing to do. The network owns the view and frees it when it is replaced or destroyed, so the
// pointer is fetched afresh for each call and not kept.
ApplovinAdViewUnit* View(Kind kind, const std::string& adUnitId, const char* what) {
  ApplovinNetwork* network = Network(what);
  return network ? network->AdView(kind, adUnitId) : nullptr;
}

}  // namespace

void ApplovinSdk::SetSdkKey(const std::string& sdkKey) {
  if (ApplovinNetwork* n = Network("the Applovin SDK key")) n->SetSdkKey(sdkKey);
}

void ApplovinSdk::InitializeSdk() {
  if (ApplovinNetwork* n = Network("the Applovin start-up")) n->InitializeSdk();
}

bool ApplovinSdk::IsInitialized() {
  AdSdkCore* core = AdSdkCore::Current();
  return core && core->Applovin().IsInitialized();
}

void ApplovinSdk::LoadInterstitial(const std::string& adUnitId) {
  // The unit gets the start-up state as it is now, so a load asked for before start-up has
  // finished passes false.
  if (ApplovinNetwork* n = Network("an Applovin interstitial load"))
    n->FullScreen(false, adUnitId).Load(n->IsInitialized());
}

bool ApplovinSdk::IsInterstitialReady(const std::string& adUnitId) {
  AdSdkCore* core = AdSdkCore::Current();
  // FullScreen creates a missing unit, so asking about an id never loaded adds an entry and
  // returns what a new unit reports.
  return core && core->Applovin().FullScreen(false, adUnitId).IsReady();
}

void ApplovinSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                   const std::string& customData) {
  (void)customData;  // passed on to the network's server, which the test network does not have
  if (ApplovinNetwork* n = Network("an Applovin interstitial show")) n->FullScreen(false, adUnitId).Show(placement);
}

void ApplovinSdk::LoadRewardedAd(const std::string& adUnitId) {
  // The true flag picks the rewarded map, so the same id used for an interstitial names a
  // different unit.
  if (ApplovinNetwork* n = Network("an Applovin rewarded load")) n->FullScreen(true, adUnitId).Load(n->IsInitialized());
}

bool ApplovinSdk::IsRewardedAdReady(const std::string& adUnitId) {
  AdSdkCore* core = AdSdkCore::Current();
  return core && core->Applovin().FullScreen(true, adUnitId).IsReady();
}

void ApplovinSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                 const std::string& customData) {
  (void)customData;
  if (ApplovinNetwork* n = Network("an Applovin rewarded show")) n->FullScreen(true, adUnitId).Show(placement);
}

void ApplovinSdk::CreateBanner(const std::string& adUnitId, ApplovinAdViewPosition position) {
  if (ApplovinNetwork* n = Network("an Applovin banner")) n->CreateAdView(Kind::Banner, adUnitId, position);
}

void ApplovinSdk::SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                          const std::string& value) {
  // Dropped when the banner does not exist yet, and not carried over when it is created again, so
  // it has to follow each CreateBanner.
  if (ApplovinAdViewUnit* v = View(Kind::Banner, adUnitId, "an Applovin banner parameter"))
    v->SetExtraParameter(key, value);
}

void ApplovinSdk::SetBannerBackgroundColor(const std::string& adUnitId, Color color) {
  if (ApplovinAdViewUnit* v = View(Kind::Banner, adUnitId, "an Applovin banner colour")) v->SetBackgroundColor(color);
}

void ApplovinSdk::StartBannerAutoRefresh(const std::string& adUnitId) {
  // Goes through the network rather than View, since View would drop the setting while no banner
  // exists.
  if (ApplovinNetwork* n = Network("an Applovin banner refresh")) n->SetAutoRefresh(Kind::Banner, adUnitId, true);
}

void ApplovinSdk::StopBannerAutoRefresh(const std::string& adUnitId) {
  if (ApplovinNetwork* n = Network("an Applovin banner refresh")) n->SetAutoRefresh(Kind::Banner, adUnitId, false);
}

void ApplovinSdk::LoadBanner(const std::string& adUnitId) {
  if (ApplovinAdViewUnit* v = View(Kind::Banner, adUnitId, "an Applovin banner load")) v->Load();
}

void ApplovinSdk::ShowBanner(const std::string& adUnitId) {
  if (ApplovinAdViewUnit* v = View(Kind::Banner, adUnitId, "an Applovin banner show")) v->Show();
}

void ApplovinSdk::HideBanner(const std::string& adUnitId) {
  if (ApplovinAdViewUnit* v = View(Kind::Banner, adUnitId, "an Applovin banner hide")) v->Hide();
}

void ApplovinSdk::DestroyBanner(const std::string& adUnitId) {
  // Destroying an id that has no view erases nothing.
  if (ApplovinNetwork* n = Network("an Applovin banner destroy")) n->DestroyAdView(Kind::Banner, adUnitId);
}

void ApplovinSdk::CreateMRec(const std::string& adUnitId, ApplovinAdViewPosition position) {
  if (ApplovinNetwork* n = Network("an Applovin MREC")) n->CreateAdView(Kind::MRec, adUnitId, position);
}

void ApplovinSdk::StartMRecAutoRefresh(const std::string& adUnitId) {
  // MREC settings have their own map, so a banner with the same id keeps its refresh.
  if (ApplovinNetwork* n = Network("an Applovin MREC refresh")) n->SetAutoRefresh(Kind::MRec, adUnitId, true);
}

void ApplovinSdk::StopMRecAutoRefresh(const std::string& adUnitId) {
  if (ApplovinNetwork* n = Network("an Applovin MREC refresh")) n->SetAutoRefresh(Kind::MRec, adUnitId, false);
}

void ApplovinSdk::LoadMRec(const std::string& adUnitId) {
  // Does nothing until CreateMRec has run for this id, and again after DestroyMRec.
  if (ApplovinAdViewUnit* v = View(Kind::MRec, adUnitId, "an Applovin MREC load")) v->Load();
}

void ApplovinSdk::ShowMRec(const std::string& adUnitId) {
  if (ApplovinAdViewUnit* v = View(Kind::MRec, adUnitId, "an Applovin MREC show")) v->Show();
}

void ApplovinSdk::HideMRec(const std::string& adUnitId) {
  if (ApplovinAdViewUnit* v = View(Kind::MRec, adUnitId, "an Applovin MREC hide")) v->Hide();
}

void ApplovinSdk::DestroyMRec(const std::string& adUnitId) {
  if (ApplovinNetwork* n = Network("an Applovin MREC destroy")) n->DestroyAdView(Kind::MRec, adUnitId);
}

}  // namespace ink
