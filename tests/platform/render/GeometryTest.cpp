#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/render/Geometry.h"

namespace ink::test {
namespace {

// Kept triangles are copied into the batch in bulk; the batch must end up with the same triangles, and the same
// room, as if they had been added one by one, whatever it held before.
TEST(GeometryTest, TrianglesAddedInBulkLandAsIfAddedOneByOne) {
  const struct {
    int before;  // vertices and triangles already in the batch
    int added;
  } cases[] = {{0, 1}, {0, 7}, {3, 1}, {3, 5}, {4, 4}, {5, 40}, {64, 1}, {63, 200}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.before << " before, " << c.added << " added");
    Geometry oneByOne, bulk;
    for (Geometry* g : {&oneByOne, &bulk})
      for (int i = 0; i < c.before; ++i) {
        g->AddVertex({float(i), 0}, {1, 2, 3, 4});
        g->AddTriangle(i, i, i);
      }
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (int i = 0; i < c.added; ++i) {
      vertices.push_back({{float(i), 1}, {5, 6, 7, 8}, {0.5f, 0.25f}});
      indices.insert(indices.end(), {i, (i + 1) % c.added, (i + 2) % c.added});
    }
    const int base = oneByOne.VertexCount();
    for (size_t i = 0; i < vertices.size(); ++i) {
      const SDL_Vertex& v = vertices[i];
      oneByOne.AddVertex({v.position.x, v.position.y}, v.color, {v.tex_coord.x, v.tex_coord.y});
    }
    for (size_t i = 0; i < indices.size(); i += 3)
      oneByOne.AddTriangle(base + indices[i], base + indices[i + 1], base + indices[i + 2]);
    bulk.AddVertices(vertices);
    bulk.AddTriangles(indices, base);

    EXPECT_EQ(bulk.Indices(), oneByOne.Indices());
    ASSERT_EQ(bulk.VertexCount(), oneByOne.VertexCount());
    for (int i = 0; i < bulk.VertexCount(); ++i) {
      const SDL_Vertex &a = bulk.Vertices()[size_t(i)], &b = oneByOne.Vertices()[size_t(i)];
      EXPECT_TRUE(a.position.x == b.position.x && a.position.y == b.position.y && a.color.a == b.color.a &&
                  a.tex_coord.x == b.tex_coord.x)
          << "vertex " << i;
    }
    EXPECT_EQ(bulk.Indices().capacity(), oneByOne.Indices().capacity());
    EXPECT_EQ(bulk.Vertices().capacity(), oneByOne.Vertices().capacity());
  }
}

}  // namespace
}  // namespace ink::test
