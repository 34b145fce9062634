#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "platform/http/HttpService.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/store/KeyValueStore.h"
#include "support/EngineHarness.h"

namespace ink::test {

// A remote configuration published as a file of our own, read through the real HTTP service; the store is the
// in-memory one with the first-start values of the two network keys.
class RemoteConfigFixture : public EngineHarness {
 public:
  using Values = std::map<std::string, std::string>;

 protected:

  RemoteConfigFixture()
      : dir_(std::filesystem::temp_directory_path() /
             ("inkshield-remote-" + std::to_string(::getpid()) + "-" + std::to_string(++counter_))) {
    std::filesystem::create_directories(dir_);
    RemoteConfigService::Reset();
    RemoteConfigService::Configure({"file://" + File().string(), 0});
    KeyValueStore::DeleteAll();
    KeyValueStore::SetInt("RequireNetwork", 2);
    KeyValueStore::SetInt("RangeShowRequireNetwork", 1);
  }
  ~RemoteConfigFixture() override {
    http_.reset();  // before the engine, as the app does
    RemoteConfigService::Reset();
    KeyValueStore::DeleteAll();
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path File() const { return dir_ / "remote.json"; }
  void Publish(const Values& values) { PublishText(nlohmann::json(values).dump()); }
  void PublishText(const std::string& text) { std::ofstream(File(), std::ios::binary) << text; }

  // The HTTP worker is real, so frames run until the condition holds; bounded in wall time, never a sleep.
  bool PumpUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::yield();
      engine().Frame();
    }
    return true;
  }
  template <class T>
  bool Pump(const Task<T>& task) {
    return PumpUntil([&task] { return task.IsDone(); });
  }

 private:
  static inline int counter_ = 0;
  std::filesystem::path dir_;
  std::unique_ptr<HttpService> http_ = std::make_unique<HttpService>();
};

}  // namespace ink::test
