#include "platform/store/DataDirectoryLock.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace ink {
namespace {

namespace fs = std::filesystem;
using Outcome = DataDirectoryLock::Outcome;
using ::testing::HasSubstr;

class DataDirectoryLockTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    for (char& c : name)
      if (c == '/') c = '-';
    root_ = fs::temp_directory_path() / ("inkshield-lock-" + std::to_string(getpid()) + "-" + name);
    std::error_code ec;
    fs::remove_all(root_, ec);
    fs::create_directories(root_);
  }
  void TearDown() override {
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(root_, ec))
      fs::permissions(entry.path(), fs::perms::owner_all, ec);
    fs::remove_all(root_, ec);
  }
  fs::path root_;
};

struct LockCase {
  const char* name;
  // Prepares the directory; may take a lock of its own in `holder` (another game, as the kernel sees it: flock
  // locks belong to an open file, not to a process).
  std::function<void(const fs::path& dir, DataDirectoryLock& holder)> prepare;
  Outcome expected;
  std::string problemPart;  // in the problem line; empty: no line at all
  fs::path elsewhere;       // the directory, when not a fresh one under the test's own
};

bool ReadOnlyWorks(const fs::path& dir) { return access(dir.c_str(), W_OK) != 0; }

void MakeReadOnly(const fs::path& dir) { fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec); }

TEST_F(DataDirectoryLockTest, OneGameAtATimeAndNothingLeftBehind) {
  const std::string self = "(process " + std::to_string(getpid()) + ")";
  const LockCase cases[] = {
      {"a directory never used", [](const fs::path&, DataDirectoryLock&) {}, Outcome::Held, ""},
      {"a directory not made yet", [](const fs::path& dir, DataDirectoryLock&) { fs::remove(dir); }, Outcome::Held,
       ""},
      // A game that was killed leaves its file and process id behind, but no lock.
      {"the file of a game that ended",
       [](const fs::path& dir, DataDirectoryLock&) { std::ofstream(dir / DataDirectoryLock::kFileName) << "999999\n"; },
       Outcome::Held, ""},
      {"held by another game",
       [](const fs::path& dir, DataDirectoryLock& holder) {
         std::string problem;
         ASSERT_EQ(holder.Acquire(dir, problem), Outcome::Held) << problem;
       },
       Outcome::InUse, "is in use by another game " + self},
      {"held by another game in a folder made read-only since",
       [](const fs::path& dir, DataDirectoryLock& holder) {
         std::string problem;
         ASSERT_EQ(holder.Acquire(dir, problem), Outcome::Held) << problem;
         MakeReadOnly(dir);
       },
       Outcome::InUse, "is in use by another game"},
      {"a read-only folder with the file of earlier runs",
       [](const fs::path& dir, DataDirectoryLock&) {
         std::ofstream(dir / DataDirectoryLock::kFileName) << "";
         fs::permissions(dir / DataDirectoryLock::kFileName, fs::perms::owner_read);
         MakeReadOnly(dir);
       },
       Outcome::Held, ""},
      {"a read-only folder without the file",
       [](const fs::path& dir, DataDirectoryLock&) { MakeReadOnly(dir); }, Outcome::Unavailable,
       "inkshield.lock cannot be opened: Permission denied"},
      // Permissions do not stop root; a directory of /proc refuses new files to everyone.
      {"a directory that takes no files", [](const fs::path&, DataDirectoryLock&) {}, Outcome::Unavailable,
       "inkshield.lock cannot be opened: ", "/proc/self"},
  };
  int n = 0;
  for (const LockCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path dir = c.elsewhere.empty() ? root_ / std::to_string(++n) : c.elsewhere;
    if (c.elsewhere.empty()) fs::create_directories(dir);
    DataDirectoryLock holder;
    c.prepare(dir, holder);
    // Permissions do not stop root; the read-only cases mean nothing then.
    if (std::string(c.name).find("read-only") != std::string::npos && !ReadOnlyWorks(dir)) continue;
    DataDirectoryLock lock;
    std::string problem;
    EXPECT_EQ(lock.Acquire(dir, problem), c.expected);
    EXPECT_EQ(lock.IsHeld(), c.expected == Outcome::Held);
    if (c.problemPart.empty()) {
      EXPECT_EQ(problem, "");
    } else {
      EXPECT_THAT(problem, HasSubstr(c.problemPart));
    }
    if (c.expected == Outcome::InUse) {
      EXPECT_THAT(problem, HasSubstr("'" + dir.string() + "'"));
    }
  }
}

TEST_F(DataDirectoryLockTest, ReleasingLetsTheNextGameIn) {
  std::string problem;
  auto first = std::make_unique<DataDirectoryLock>();
  ASSERT_EQ(first->Acquire(root_, problem), Outcome::Held) << problem;
  DataDirectoryLock second;
  EXPECT_EQ(second.Acquire(root_, problem), Outcome::InUse);
  // Another directory is another save.
  DataDirectoryLock elsewhere;
  EXPECT_EQ(elsewhere.Acquire(root_ / "other", problem), Outcome::Held) << problem;
  first.reset();
  EXPECT_EQ(second.Acquire(root_, problem), Outcome::Held) << problem;
  // Taking it again from the same object lets go of the old one first.
  EXPECT_EQ(second.Acquire(root_, problem), Outcome::Held) << problem;
  second.Release();
  EXPECT_FALSE(second.IsHeld());
  DataDirectoryLock third;
  EXPECT_EQ(third.Acquire(root_, problem), Outcome::Held) << problem;
}

}  // namespace
}  // namespace ink
