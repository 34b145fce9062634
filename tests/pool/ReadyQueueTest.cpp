#include "pool/ReadyQueue.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace ink {
namespace {

// Oldest first through any mix of takes and returns, also when the queue slides its rest down into the slots
// taken at the front instead of growing: the same turns on a std::deque give the same units in the same order.
TEST(ReadyQueue, TakesAndReturnsMatchAFirstInFirstOutQueue) {
  ReadyQueue<int> queue;
  std::deque<int> expected;
  auto give = [&](int unit) {
    queue.PushBack(unit);
    expected.push_back(unit);
  };
  for (int i = 0; i < 4; ++i) give(i);
  for (int round = 0; round < 60; ++round) {
    // Mostly one out, one back; now and then two out or two back, so the queue both drains and grows.
    const int takes = round % 7 == 3 ? 2 : 1;
    for (int t = 0; t < takes && !expected.empty(); ++t) {
      ASSERT_FALSE(queue.Empty());
      EXPECT_EQ(queue.Front(), expected.front());
      queue.PopFront();
      expected.pop_front();
    }
    give(100 + round);
    if (round % 5 == 0) give(1000 + round);
    ASSERT_EQ(queue.Size(), expected.size());
  }
  EXPECT_EQ((std::vector<int>(queue.begin(), queue.end())), (std::vector<int>(expected.begin(), expected.end())));

  ReadyQueue<int> moved;
  moved.Swap(queue);
  EXPECT_TRUE(queue.Empty());
  EXPECT_EQ(moved.Size(), expected.size());
  EXPECT_EQ(moved.Front(), expected.front());
}

}  // namespace
}  // namespace ink
