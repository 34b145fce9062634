#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "analytics/TrackingManager.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/AppPlatform.h"
#include "platform/services/ExternalOpener.h"
#include "platform/services/StoreSettings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiButton.h"
#include "platform/ui/UiImage.h"  // PopupFixture reads the dim image
#include "progress/LevelManager.h"
#include "ui/popups/PopupFixture.h"

namespace ink::test {

// The popup manager with the game's popup templates, plus what the popups between levels talk to: a level
// manager whose next level is "Level2", analytics ready as on a phone (records in memory), and a store page
// whose opening is captured instead of launched. Level 1 ("Level") is the scene on screen.
class BetweenLevelsPopupFixture : public PopupFixture {
 protected:
  static constexpr const char* kStorePage = "https://store.example/apps/inkshield";

  BetweenLevelsPopupFixture() {
    KeyValueStore::DeleteAll();
    AnalyticsService::Stop();
    AppPlatform::Set("Android");
    StoreSettings::Set({kStorePage});
    ExternalOpener::SetLauncher([this](const std::string& address) { opened.push_back(address); });
    for (int n = 1; n <= 3; ++n) {
      const std::string scene = "Level" + std::to_string(n);
      engine().Scenes().Register(scene, [] { Engine::Instance().CreateObject("level-object"); });
    }

    SceneObject* managers = Create("LevelManager");
    levels = managers->AddComponent<LevelManager>();
    for (int n = 1; n <= 3; ++n)
      levels->levelAssetData.levelDataModel.levelDatas.push_back({n, false, "Level" + std::to_string(n), 0, true, ""});
    tracking = Create("TrackingManager")->AddComponent<TrackingManager>();
    tracking->initAnalytics = true;  // as after the platform services reported ready
    KeyValueStore::SetInt("Level", 2);
  }
  ~BetweenLevelsPopupFixture() override {
    ExternalOpener::SetLauncher({});
    StoreSettings::Set({});
    AnalyticsService::Stop();
    KeyValueStore::DeleteAll();
  }

  // The parameters of every `name` event sent so far, oldest first.
  static std::vector<std::vector<AnalyticsParameter>> Events(const std::string& name) {
    std::vector<std::vector<AnalyticsParameter>> found;
    for (const AnalyticsRecord& r : AnalyticsService::Records())
      if (r.kind == AnalyticsRecord::Kind::Event && r.name == name) found.push_back(r.parameters);
    return found;
  }
  static AnalyticsParameter Text(std::string name, std::string value) {
    return AnalyticsParameter::Text(std::move(name), std::move(value));
  }

  // A button of an open popup by its path of object names below the popup's root.
  static UiButton* Button(Behaviour& popup, std::initializer_list<std::string_view> path) {
    Transform* at = &popup.Owner().transform();
    for (std::string_view name : path)
      if (at) at = at->Find(name);
    return at ? at->Owner().GetComponent<UiButton>() : nullptr;
  }

  // Frames until the condition holds, for answers that come from the HTTP worker; bounded in wall time.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
      engine().Frame();
    }
    return true;
  }

  LevelManager* levels = nullptr;
  TrackingManager* tracking = nullptr;
  std::vector<std::string> opened;  // the addresses handed to the system's opener
};

}  // namespace ink::test
