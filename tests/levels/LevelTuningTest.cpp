/*
 * Follows tuning values from level files into the rows the game plays by. The fixture builds a
 * private, editable mirror of the data folder; one test edits a level there, starts the managers
 * on it and compares every row with its file. The other fills the rows directly and checks that a
 * missing file leaves them as they were. The key-value store and the pools are shared by the whole
 * process, so the fixture clears them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "app/GameServices.h"
#include "app/PersistentManagers.h"
#include "levels/LevelFileLoader.h"
#include "levels/LevelLibrary.h"
#include "platform/store/KeyValueStore.h"
#include "pool/ParticlePool.h"
#include "pool/SimplePool.h"
#include "progress/LevelDataModel.h"
#include "progress/LevelDetailAssetData.h"
#include "progress/LevelManager.h"
#include "support/EngineHarness.h"

namespace ink::test {
namespace {

namespace fs = std::filesystem;

// A copy of the data folder, every file a link to the shipped one until a test replaces it.
class LevelTuning : public EngineHarness {
 protected:
  // The process id keeps test processes running side by side out of each other's folder. Anything
  // left under the same name by an earlier run is removed first, since creating a link over an
  // existing file would throw.
  LevelTuning() : root_(fs::temp_directory_path() / ("inkshield-tuning-" + std::to_string(::getpid()))) {
    fs::remove_all(root_);
    const fs::path shipped = INK_DATA_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(shipped)) {
      const fs::path copy = root_ / fs::relative(entry.path(), shipped);
      // The iterator yields a directory before its contents, so a nested folder exists by the time
      // links are made in it.
      if (entry.is_directory()) fs::create_directories(copy);
      else fs::create_symlink(entry.path(), copy);
    }
    KeyValueStore::DeleteAll();
    SimplePool::ForgetAll();
    ParticlePool::ForgetAll();
  }
  ~LevelTuning() override {
    SimplePool::ForgetAll();
    ParticlePool::ForgetAll();
    // The `error_code` overload reports failure without throwing, which matters in a destructor:
    // an exception leaving it would end the test program.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }

  // Rewrites a level file of the copy with `change` applied to its tuning object.
  void EditTuning(int level, void (*change)(nlohmann::ordered_json&)) {
    // The file must already exist in the copy and hold valid JSON, otherwise `parse` throws.
    // `change` is a plain function pointer, so the lambdas passed in cannot capture.
    const fs::path file = root_ / "levels" / ("level_" + std::to_string(level) + ".json");
    std::ifstream in(file);
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    change(json["tuning"]);
    fs::remove(file);  // a link: the shipped file must not be written through
    std::ofstream(file) << json.dump(1);
  }

  fs::path root_;
};

// The play reads its limits from the tuning list and the hint is proven under the level file's own tuning, so a
// change to a level file must reach the play without any other file to edit.
TEST_F(LevelTuning, ThePlayReadsEachLevelFilesOwnTuning) {
  // The two fields move in opposite directions, so rows taken from the shipped files, or with
  // these two values swapped, cannot pass by accident.
  EditTuning(3, [](nlohmann::ordered_json& t) {
    t["countEnemyEachHold"] = t["countEnemyEachHold"].get<int>() + 1;
    t["max2Star"] = t["max2Star"].get<int>() - 1;
  });
  GameServices services(engine());
  LevelLibrary library;
  ASSERT_EQ(library.Load(root_ / "levels"), "");
  ASSERT_EQ(PersistentManagers::Create(library, root_), "");

  const LevelManager& manager = *LevelManager::GetInstance();
  const auto& list = manager.levelAssetData.levelDataModel.levelDatas;
  const auto& rows = manager.levelDetailAssetData.levelDetailDataModel.levelDetailDatas;
  // The loop below pairs rows and list entries by index, so equal sizes are required before it
  // starts.
  ASSERT_EQ(rows.size(), list.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE("level " + std::to_string(list[i].level));
    ASSERT_EQ(rows[i].level, list[i].level);
    const LevelFileLoader::Result file =
        LevelFileLoader::Load(root_ / "levels" / ("level_" + std::to_string(rows[i].level) + ".json"));
    ASSERT_TRUE(file.ok) << file.error;
    const LevelFile::Tuning& t = file.level.tuning;
    EXPECT_EQ(rows[i].countEnemyEachHold, t.countEnemyEachHold);
    EXPECT_EQ(rows[i].countDrawLineMax, t.countDrawLineMax);
    EXPECT_EQ(rows[i].countDrawPointsMax, t.countDrawPointsMax);
    EXPECT_EQ(rows[i].max3Star, t.max3Star);
    EXPECT_EQ(rows[i].max2Star, t.max2Star);
  }
  // Comparing rows with the edited copy alone would not show that the edit took effect. Measured
  // against the shipped file, the row must be exactly one higher in one field and one lower in the
  // other.
  const LevelFileLoader::Result shipped = LevelFileLoader::Load(LevelFileLoader::PathFor(3));
  ASSERT_TRUE(shipped.ok) << shipped.error;
  const LevelDetailData* third = manager.levelDetailAssetData.GetLevelDetailDataFromModel(3);
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(third->countEnemyEachHold, shipped.level.tuning.countEnemyEachHold + 1);
  EXPECT_EQ(third->max2Star, shipped.level.tuning.max2Star - 1);
}

TEST_F(LevelTuning, ALevelOfTheListWithoutAFileIsNamedAndTheRowsStay) {
  // Removing a path that does not exist is not an error, so the upper bound may exceed the number
  // of shipped levels.
  for (int n = 3; n <= 100; ++n) fs::remove(root_ / "levels" / ("level_" + std::to_string(n) + ".json"));
  LevelLibrary library;
  ASSERT_EQ(library.Load(root_ / "levels"), "");
  LevelDataModel list;
  for (int n = 1; n <= 3; ++n) list.levelDatas.push_back({n, false, "Level" + std::to_string(n), 0, n == 1, ""});
  LevelDetailAssetData tuning;
  // A marker row for level 7, which is not in the list. It shows whether a call left the rows
  // alone or replaced them.
  tuning.levelDetailDataModel.levelDetailDatas.push_back({7, 1, 1, 50, 20, 10});

  // Levels 1 and 2 have files and only level 3 fails, yet neither of the two may be added: the
  // marker must remain the single row.
  EXPECT_EQ(library.FillTuning(list, tuning), (root_ / "levels" / "level_3.json").string() + ": no such file");
  ASSERT_EQ(tuning.levelDetailDataModel.levelDetailDatas.size(), 1u);
  EXPECT_EQ(tuning.levelDetailDataModel.levelDetailDatas[0].level, 7);

  // With level 3 gone from the list the fill succeeds. Two rows, not three, prove that the marker
  // was replaced and not appended to.
  list.levelDatas.pop_back();
  EXPECT_EQ(library.FillTuning(list, tuning), "");
  ASSERT_EQ(tuning.levelDetailDataModel.levelDetailDatas.size(), 2u);
  EXPECT_EQ(tuning.levelDetailDataModel.levelDetailDatas[1].level, 2);
  EXPECT_EQ(tuning.levelDetailDataModel.levelDetailDatas[1].countDrawPointsMax, library.Find(2)->tuning.countDrawPointsMax);
}

}  // namespace
}  // namespace ink::test
