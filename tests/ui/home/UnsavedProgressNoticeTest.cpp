/*
 * Walks the notice through the states of the key-value store and checks that its line is active
 * only while a store opened on disk cannot be written. The store is shared static state, so each
 * step opens or closes it explicitly. A frame is stepped before each check, which gives the notice
 * a chance to react.
 */
#include "ui/home/UnsavedProgressNotice.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "support/EngineHarness.h"
#include "support/FaultyVfs.h"

namespace ink::test {
namespace {

namespace fs = std::filesystem;

class UnsavedProgressNoticeTest : public EngineHarness {
 protected:
  // The process id keeps test processes running at the same time out of each other's saves.
  UnsavedProgressNoticeTest() : dir_(fs::temp_directory_path() / ("inkshield-notice-" + std::to_string(getpid()))) {
    KeyValueStore::Close();
    fs::remove_all(dir_);
  }
  ~UnsavedProgressNoticeTest() override {
    KeyValueStore::Close();
    fs::remove_all(dir_);
  }

  UnsavedProgressNotice* Build() {
    SceneObject* canvas = Create("Canvas");
    canvas->AddComponent<Canvas>();
    return UnsavedProgressNotice::Build(*canvas, {0, 1}, {0, 1}, {16, -146}, 360, TextAlign::Left);
  }
  bool Shown(const UnsavedProgressNotice& notice) { return notice.line && notice.line->ActiveSelf(); }

  fs::path dir_;
};

TEST_F(UnsavedProgressNoticeTest, ShowsOnlyWhileChangesCannotReachTheDisk) {
  UnsavedProgressNotice* inMemory = Build();
  StepFrames(1);
  EXPECT_FALSE(Shown(*inMemory)) << "a store in memory by choice (tools, tests) has nothing to warn about";

  ASSERT_TRUE(KeyValueStore::Open(dir_));
  KeyValueStore::SetInt("Level", 4);
  StepFrames(1);
  EXPECT_FALSE(Shown(*inMemory)) << "the save is written";
  KeyValueStore::Close();

  FaultyVfs vfs;
  vfs.SetReadOnly(true);
  // The store opens after the shim is read-only, so the notice meets the failing save on its very
  // first frame.
  ASSERT_TRUE(KeyValueStore::Open(dir_));
  UnsavedProgressNotice* notice = Build();
  StepFrames(1);
  EXPECT_TRUE(Shown(*notice)) << "from its first frame on a read-only save";

  vfs.SetReadOnly(false);
  // Lifting the read-only state is followed by an explicit retry, so the pending writes can land
  // before the next frame is checked.
  KeyValueStore::RetryWrites();
  StepFrames(1);
  EXPECT_FALSE(Shown(*notice)) << "gone once the writes land";
  KeyValueStore::Close();  // its connection runs through the shim
}

}  // namespace
}  // namespace ink::test
