#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ads/AdsController.h"
#include "ads/AdsSettings.h"
#include "platform/adsdk/AdSdkFixture.h"
#include "platform/adsdk/TestFullScreenAdView.h"
#include "platform/http/NetworkSettings.h"
#include "settings/GameManager.h"

namespace ink::test {

// The ad SDKs with well-formed unit ids, a GameManager, an ads controller made on request, a UTC clock the test
// moves, and a "HomeScene" that counts its loads.
class AdsFixture : public AdSdkFixture {
 public:
  // Well-formed ids on both networks.
  static Settings::Ads Config() {
    Settings::Ads config;
    config.requestKeyword = "inkshieldkeyword01";
    config.admob = {kAdmobUnit, kAdmobUnit, kAdmobUnit, kAdmobUnit, kAdmobUnit, kAdmobUnit};
    config.applovin = {kSdkKey, kApplovinUnit, kApplovinUnit, kApplovinUnit, kApplovinUnit};
    return config;
  }

 protected:
  AdsFixture() {
    // No probe address: every connectivity probe answers offline, without leaving the machine.
    NetworkSettings::Set({});
    AdsController::ResetForTests();
    AdsSettings::Set(Config());
    game = Create("GameManager")->AddComponent<GameManager>();
    engine().Scenes().Register("HomeScene", [this] {
      ++homeLoads;
      Engine::Instance().CreateObject("home-object");
    });
  }
  ~AdsFixture() override {
    AdsSettings::Set({});
    AdsController::ResetForTests();
  }

  AdsController* MakeController(const char* profile) { return MakeController(*AdProfile::Named(profile)); }
  AdsController* MakeController(const AdProfile& profile) {
    Install(profile);
    AdsController* ads = Create("AdsController")->AddComponent<AdsController>();
    ads->SetUtcClock([this] { return utc; });
    game->adsController = ads;
    return ads;
  }
  // Steps past the longest load latency of the ready profiles.
  void WaitForLoads() { StepSeconds(4.0); }
  void CloseAd() {
    StepSeconds(TestFullScreenAdView::kRewardedCountdownSeconds + 0.5);
    ASSERT_TRUE(Click("TestAdCloseButton"));
    StepFrames(2);
  }
  void LeaveAndReturn() {
    engine().SetAppPaused(true);
    engine().SetAppPaused(false);
  }
  // The log lines from entry `from` on.
  std::vector<std::string> LinesSince(size_t from) {
    std::vector<std::string> lines;
    for (size_t i = from; i < log().Entries().size(); ++i) lines.push_back(log().Entries()[i].message);
    return lines;
  }

  GameManager* game = nullptr;
  int homeLoads = 0;
  std::chrono::system_clock::time_point utc = std::chrono::system_clock::time_point{} + std::chrono::hours(24 * 365);
};

}  // namespace ink::test
