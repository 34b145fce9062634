#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

#include "FrameSamples.h"
#include "platform/store/KeyValueStore.h"
#include "progress/LevelAssetData.h"
#include "progress/LevelData.h"

namespace {

using namespace ink;
using bench::FrameSamples;

// One durable write of the progress record, as a won level makes it: the whole record written and committed to
// the store's file in a fresh data directory under the system's temporary folder.
void BM_ProgressRecordWrite(benchmark::State& state) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("inkshield-bench-store-" + std::to_string(::getpid()));
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
  if (!KeyValueStore::Open(dir)) return state.SkipWithError("the store does not open");
  LevelAssetData levels;
  if (!levels.LoadFromFile(std::filesystem::path(INK_DATA_DIR) / "levels" / "level_list.json").empty()) {
    KeyValueStore::Close();
    return state.SkipWithError("the level list does not load");
  }
  levels.GetLevelDataFromPlayerPref();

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

}  // namespace
