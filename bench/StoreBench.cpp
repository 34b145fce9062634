#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <unistd.h>

#include "FrameSamples.h"
#include "analytics/UserProperties.h"
#include "platform/store/KeyValueStore.h"
#include "progress/LevelAssetData.h"
#include "progress/LevelData.h"
#include "settings/StoredKeys.h"

namespace {

using namespace ink;
using bench::FrameSamples;

std::filesystem::path FreshStoreDir() {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("inkshield-bench-store-" + std::to_string(::getpid()));
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  return dir;
}

// The store open in a fresh directory and the level list read through it, as the game starts; skips the case
// with the reason when either fails.
bool OpenStoreWithLevels(benchmark::State& state, const std::filesystem::path& dir, LevelAssetData& levels) {
  if (!KeyValueStore::Open(dir)) {
    state.SkipWithError("the store does not open");
    return false;
  }
  if (!levels.LoadFromFile(std::filesystem::path(INK_DATA_DIR) / "levels" / "level_list.json").empty()) {
    KeyValueStore::Close();
    state.SkipWithError("the level list does not load");
    return false;
  }
  levels.GetLevelDataFromPlayerPref();
  return true;
}

// One write of the progress record, as a won level makes it: the whole record written and committed to the
// store's file (a killed process keeps it) in a fresh data directory under the system's temporary folder. The
// writes follow each other at once, so each meets the store's checkpoint of the one before still running.
void BM_ProgressRecordWrite(benchmark::State& state) {
  const std::filesystem::path dir = FreshStoreDir();
  std::error_code ignored;
  LevelAssetData levels;
  if (!OpenStoreWithLevels(state, dir, levels)) return;

  FrameSamples samples(1 << 16);
  int level = 0;
  for (auto _ : state) {
    // A different row each time, as successive wins change it.
    if (LevelData* row = levels.GetLevelDataFromModel(level % 100 + 1)) {
      row->isDoneGame = true;
      row->starCollect = level % 3 + 1;
    }
    ++level;
    const auto begin = FrameSamples::Clock::now();
    levels.SaveNewLevelDataIntoPlayerPref();
    samples.Add(FrameSamples::Clock::now() - begin);
  }
  KeyValueStore::Close();
  std::filesystem::remove_all(dir, ignored);
  state.counters["median_us"] = samples.Percentile(0.5);
  state.counters["p99_us"] = samples.Percentile(0.99);
  state.counters["max_us"] = samples.Max();
}

BENCHMARK(BM_ProgressRecordWrite)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// The store's share of the main thread's frames as play uses it: the user properties saved (their text set and
// the store saved) every 300 frames, 5 s of play, and every fifth time a win in the same frame (the progress
// record and "Level"). Only the frames with store work are timed; the others cost the store nothing. Between two
// saves the thread sleeps 10 ms, a stand-in for the frames between them, long enough for a checkpoint to end.
void BM_StoreSavingFrames(benchmark::State& state) {
  const std::filesystem::path dir = FreshStoreDir();
  std::error_code ignored;
  LevelAssetData levels;
  if (!OpenStoreWithLevels(state, dir, levels)) return;
  UserProperties properties = UserProperties::FirstStart();

  FrameSamples samples(1 << 12);
  int save = 0;
  for (auto _ : state) {
    ++save;
    properties.timePlay += 5;
    const bool win = save % 5 == 0;
    const int level = save / 5 % 100 + 1;
    if (win)
      if (LevelData* row = levels.GetLevelDataFromModel(level)) {
        row->isDoneGame = true;
        row->starCollect = save % 3 + 1;
      }
    const auto begin = FrameSamples::Clock::now();
    if (win) {
      levels.SaveNewLevelDataIntoPlayerPref();
      KeyValueStore::SetInt(StoredKeys::level, level);
    }
    properties.Save();
    samples.Add(FrameSamples::Clock::now() - begin);
    state.PauseTiming();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    state.ResumeTiming();
  }
  // The log only grows while the store is open; what it holds after these saves says by how much.
  const uintmax_t logBytes = std::filesystem::file_size(dir / "inkshield.db-wal", ignored);
  KeyValueStore::Close();
  std::filesystem::remove_all(dir, ignored);
  state.counters["log_bytes_per_save"] = static_cast<double>(logBytes) / static_cast<double>(save);
  state.counters["median_us"] = samples.Percentile(0.5);
  state.counters["p99_us"] = samples.Percentile(0.99);
  state.counters["max_us"] = samples.Max();
}

BENCHMARK(BM_StoreSavingFrames)->Unit(benchmark::kMicrosecond)->Iterations(300);

}  // namespace
