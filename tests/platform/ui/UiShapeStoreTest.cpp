#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/ui/UiShapeStore.h"

namespace ink::test {
namespace {

// A shape as it sits in the batch: `count` vertices from batch vertex `base` on, each marked by its x, and a fan
// of triangles over them, indexed as in the batch.
struct Cut {
  std::vector<SDL_Vertex> vertices;
  std::vector<int> indices;
};

Cut MakeCut(int base, int count, float mark) {
  Cut cut;
  for (int i = 0; i < count; ++i) cut.vertices.push_back({{mark + static_cast<float>(i), 0.0f}, {}, {}});
  for (int i = 1; i + 1 < count; ++i) cut.indices.insert(cut.indices.end(), {base, base + i, base + i + 1});
  return cut;
}

bool Keep(UiShapeStore& store, UiShapeStore::Slot& slot, const Cut& cut, int base) {
  return store.Keep(slot, cut.vertices, cut.indices, base);
}

// What a slot gives back, as first vertex marks and indices counted from its first vertex.
void ExpectHolds(const UiShapeStore& store, const UiShapeStore::Slot& slot, int count, float mark) {
  ASSERT_TRUE(store.Holds(slot));
  const auto vertices = store.Vertices(slot);
  ASSERT_EQ(vertices.size(), static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) EXPECT_EQ(vertices[static_cast<size_t>(i)].position.x, mark + float(i));
  const Cut fromZero = MakeCut(0, count, mark);
  EXPECT_EQ(std::vector<int>(store.Indices(slot).begin(), store.Indices(slot).end()), fromZero.indices);
}

constexpr ObjectId kCanvas{1, 1};

TEST(UiShapeStore, KeepsEachShapeCountedFromItsFirstVertexAndReusesItsRoom) {
  UiShapeStore store;
  store.Reserve(kCanvas, 20, 60);
  UiShapeStore::Slot a, b;
  EXPECT_FALSE(store.Holds(a));
  ASSERT_TRUE(Keep(store, a, MakeCut(100, 6, 10.0f), 100));
  ASSERT_TRUE(Keep(store, b, MakeCut(7, 5, 50.0f), 7));
  ExpectHolds(store, a, 6, 10.0f);
  ExpectHolds(store, b, 5, 50.0f);

  // A smaller cut stays in its room, and the room after it is not taken: 9 more still fit.
  ASSERT_TRUE(Keep(store, a, MakeCut(3, 4, 20.0f), 3));
  ExpectHolds(store, a, 4, 20.0f);
  ExpectHolds(store, b, 5, 50.0f);
  UiShapeStore::Slot c;
  EXPECT_TRUE(Keep(store, c, MakeCut(0, 9, 80.0f), 0));
  ExpectHolds(store, c, 9, 80.0f);

  // A shape that drew nothing is kept as nothing.
  UiShapeStore::Slot empty;
  EXPECT_TRUE(store.Keep(empty, {}, {}, 0));
  EXPECT_TRUE(store.Holds(empty));
  EXPECT_TRUE(store.Vertices(empty).empty());
}

TEST(UiShapeStore, AFullStoreTakesBackLeftRoomOnlyBetweenFramesAndOnlyWhenSomeIsLeft) {
  UiShapeStore store;
  store.Reserve(kCanvas, 12, 40);
  UiShapeStore::Slot a, b;
  ASSERT_TRUE(Keep(store, a, MakeCut(0, 6, 0.0f), 0));
  ASSERT_TRUE(Keep(store, b, MakeCut(0, 6, 30.0f), 0));

  // Full, with nothing left behind: the newcomer is not kept, and the others stay.
  UiShapeStore::Slot c;
  EXPECT_FALSE(Keep(store, c, MakeCut(0, 3, 60.0f), 0));
  EXPECT_FALSE(store.Holds(c));
  store.BeginFrame();
  ExpectHolds(store, a, 6, 0.0f);
  ExpectHolds(store, b, 6, 30.0f);

  // `a` outgrows its room: no room for it either, it holds nothing, and its old room is left behind.
  EXPECT_FALSE(Keep(store, a, MakeCut(0, 8, 5.0f), 0));
  EXPECT_FALSE(store.Holds(a));
  ExpectHolds(store, b, 6, 30.0f);  // until the frame ends
  store.BeginFrame();
  EXPECT_FALSE(store.Holds(b)) << "the store started over, so every shape is cut again once";
  ASSERT_TRUE(Keep(store, a, MakeCut(0, 8, 5.0f), 0));
  ASSERT_TRUE(Keep(store, b, MakeCut(0, 4, 30.0f), 0));
  ExpectHolds(store, a, 8, 5.0f);
  ExpectHolds(store, b, 4, 30.0f);
}

TEST(UiShapeStore, ACopiedSlotOrAnotherCanvassSlotHoldsNothing) {
  UiShapeStore store, other;
  store.Reserve(kCanvas, 20, 60);
  other.Reserve(ObjectId{2, 1}, 20, 60);
  UiShapeStore::Slot a;
  ASSERT_TRUE(Keep(store, a, MakeCut(0, 5, 0.0f), 0));
  UiShapeStore::Slot copy = a;
  EXPECT_FALSE(store.Holds(copy)) << "a clone must not write into the original's room";
  UiShapeStore::Slot assigned;
  assigned = a;
  EXPECT_FALSE(store.Holds(assigned));
  EXPECT_FALSE(other.Holds(a)) << "an image moved to another canvas is cut again there";
  EXPECT_TRUE(other.Vertices(a).empty());

  store.Forget(a);
  EXPECT_FALSE(store.Holds(a));
}

}  // namespace
}  // namespace ink::test
