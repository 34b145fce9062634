#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/adsdk/AdSdk.h"
#include "platform/adsdk/AdmobAdError.h"
#include "platform/adsdk/AdmobFullScreenAd.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiEventSystem.h"
#include "support/EngineHarness.h"

namespace ink::test {

// What the SDKs said, in order, and whether any of it came off the main thread.
struct EventTrail {
  std::vector<std::string> names;
  bool offMainThread = false;
  std::thread::id mainThread = std::this_thread::get_id();

  void Add(const std::string& name) {
    if (std::this_thread::get_id() != mainThread) offMainThread = true;
    names.push_back(name);
  }
  std::function<void()> Note(std::string name) {
    return [this, name] { Add(name); };
  }
};

inline void Watch(AdmobFullScreenAd& ad, EventTrail& trail) {
  ad.OnAdFullScreenContentOpened += trail.Note("opened");
  ad.OnAdImpressionRecorded += trail.Note("impression");
  ad.OnAdPaid += [&trail](AdmobAdValue v) { trail.Add(v.value > 0 && v.currencyCode == "USD" ? "paid" : "paid?"); };
  ad.OnAdClicked += trail.Note("clicked");
  ad.OnAdFullScreenContentClosed += trail.Note("closed");
  ad.OnAdFullScreenContentFailed += [&trail](AdmobAdError e) { trail.Add("failed " + std::to_string(e.code)); };
}

// A headless engine with the UI in its frame and the ad SDKs set up on a data directory of their own.
class AdSdkFixture : public EngineHarness {
 public:
  // Well-formed ids and key, also for fixtures that only borrow them.
  static constexpr const char* kAdmobUnit = "admapp-pub-1234567890123456/1234567890";
  static constexpr const char* kApplovinUnit = "0123456789abcdef";
  static constexpr const char* kSdkKey =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_abcdefghijklmnopqrstuvw";

 protected:

  AdSdkFixture() {
    engine().AddSystem(&ui_);
    static std::atomic<int> counter{0};
    dataDir_ = std::filesystem::temp_directory_path() /
               ("inkshield-adsdk-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dataDir_);
  }
  ~AdSdkFixture() override {
    AdSdk::Shutdown();
    engine().RemoveSystem(&ui_);
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }

  // Always fills, answers in exactly `latencyMs`, opens every ad and rewards every view.
  static AdProfile Steady(int64_t latencyMs = 500) {
    AdProfile p = *AdProfile::Named("fill");
    p.name = "steady";
    p.minLatencyMs = p.maxLatencyMs = latencyMs;
    return p;
  }
  void Install(const AdProfile& profile, uint64_t seed = 7) { ASSERT_TRUE(AdSdk::Init(profile, dataDir_, seed)); }

  // The active button of that name, tapped as the player would (null-safe: fails the test when there is none).
  bool Click(const char* name) {
    SceneObject* o = engine().FindByName(name);
    UiButton* b = o ? o->GetComponent<UiButton>() : nullptr;
    if (!b) return false;
    b->Click();
    return true;
  }
  bool Showing(const char* name) { return engine().FindByName(name) != nullptr; }

  // Loads one ad of type Ad, steps until it answers, and hands back the ad or the error.
  template <class Ad>
  std::shared_ptr<Ad> LoadNow(const std::string& unit, std::optional<AdmobAdError>* errorOut = nullptr) {
    std::shared_ptr<Ad> loaded;
    std::optional<AdmobAdError> error;
    bool answered = false;
    Ad::Load(unit, {}, [&](std::shared_ptr<Ad> ad, std::optional<AdmobAdError> e) {
      loaded = std::move(ad);
      error = e;
      answered = true;
    });
    for (int i = 0; i < 60 * 30 && !answered; ++i) StepFrames(1);
    EXPECT_TRUE(answered);
    if (errorOut) *errorOut = error;
    return loaded;
  }

  const std::filesystem::path& DataDir() const { return dataDir_; }

 private:
  UiEventSystem ui_;
  std::filesystem::path dataDir_;
};

}  // namespace ink::test
