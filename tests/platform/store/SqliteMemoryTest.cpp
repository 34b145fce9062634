#include "platform/store/SqliteMemory.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace ink {
namespace {

// Every block holds what SQLite asked for, at the size it is told, and keeps its bytes when it grows or shrinks,
// whether it is one of the recycled sizes or left to the system.
TEST(SqliteMemory, BlocksHoldTheirSizeAndKeepTheirBytesThroughRealloc) {
  for (const int size : {1, 63, 64, 65, 2048, 2049, 100000}) {
    SCOPED_TRACE(size);
    auto* block = static_cast<char*>(SqliteMemory::Malloc(size));
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(SqliteMemory::Size(block), SqliteMemory::Roundup(size));
    EXPECT_GE(SqliteMemory::Size(block), size);
    for (int i = 0; i < size; ++i) block[i] = static_cast<char>(i * 7);

    auto* grown = static_cast<char*>(SqliteMemory::Realloc(block, 2 * size + 1));
    ASSERT_NE(grown, nullptr);
    EXPECT_GE(SqliteMemory::Size(grown), 2 * size + 1);
    const int kept = std::max(1, size / 2);
    auto* shrunk = static_cast<char*>(SqliteMemory::Realloc(grown, kept));
    ASSERT_NE(shrunk, nullptr);
    bool same = true;
    for (int i = 0; i < kept; ++i) same = same && shrunk[i] == static_cast<char>(i * 7);
    EXPECT_TRUE(same);
    SqliteMemory::Free(shrunk);
  }
}

// The point of it: a small block given back serves the next request of its size instead of a new allocation.
TEST(SqliteMemory, ASmallBlockGivenBackServesTheNextRequestOfItsSize) {
  void* first = SqliteMemory::Malloc(100);
  SqliteMemory::Free(first);
  void* second = SqliteMemory::Malloc(120);  // the same rounded size
  EXPECT_EQ(second, first);
  void* other = SqliteMemory::Malloc(300);  // another size gets another block
  EXPECT_NE(other, first);
  SqliteMemory::Free(second);
  SqliteMemory::Free(other);
}

}  // namespace
}  // namespace ink
