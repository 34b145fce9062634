#include "art/BlockArt.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "art/ArtCache.h"
#include "art/ArtKit.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/VectorArt.h"
#include "scene/SortingLayers.h"

namespace ink {

namespace {

constexpr Color kLine = ArtKit::kOutline;
constexpr float kLineWidth = 0.05f;
constexpr int kLayer = SortingLayers::kBlocks;
// Grass pieces from this order up are its turf (see BlockArt::Build).
constexpr int kTurfOrder = 2;

// One flat shape of a block's picture, painted over those of a lower order (and, within an order, over the ones
// added before it).
struct Piece {
  int order = 0;
  ShapeKind kind = ShapeKind::RoundedRectangle;
  Vec2 centre{};
  Vec2 size{};  // full width and height; a circle's diameter in x
  float corner = 0.0f;
  std::vector<Vec2> points;
  Color color{};
  Color outline{};
  float outlineWidth = 0.0f;  // centred on the edge; 0 for none
};

// The pieces in their painting order, into one picture: a block is drawn as one sprite, a single quad, rather
// than as hundreds of shapes cut into triangles every frame.
void PaintPieces(VectorArt& a, std::vector<Piece>& pieces) {
  std::stable_sort(pieces.begin(), pieces.end(), [](const Piece& x, const Piece& y) { return x.order < y.order; });
  for (Piece& p : pieces) {
    switch (p.kind) {
      case ShapeKind::Circle: a.Circle(p.centre, p.size.x * 0.5f, p.color); break;
      case ShapeKind::Ellipse: a.Ellipse(p.centre, p.size * 0.5f, p.color); break;
      case ShapeKind::Polygon: a.Polygon(std::move(p.points), p.color); break;
      default: a.RoundedRect(p.centre, p.size, p.corner, p.color); break;
    }
    if (p.outlineWidth > 0.0f) a.Outline(p.outline, p.outlineWidth);
  }
}

// One of the shapes whose union is filled and outlined as a whole (the turf: a band, its scallops, its blades).
struct UnionShape {
  ShapeKind kind = ShapeKind::Circle;
  Vec2 centre{};
  Vec2 size{};
  float corner = 0.0f;
  std::vector<Vec2> points;
};

UnionShape Rounded(Vec2 centre, Vec2 size, float corner) { return {ShapeKind::RoundedRectangle, centre, size, corner, {}}; }
UnionShape Disc(Vec2 centre, float radius) { return {ShapeKind::Circle, centre, {radius * 2, radius * 2}, 0, {}}; }
UnionShape Blade(std::vector<Vec2> points) { return {ShapeKind::Polygon, {}, {}, 0, std::move(points)}; }

// Every shape's doubled outline is drawn first, then every shape's fill: the fills hide the outlines inside the
// union and leave the outer half of them around it. The first pass has no fill of its own, as the second would
// cover it whole.
void DrawUnion(std::vector<Piece>& o, const std::vector<UnionShape>& shapes, Color fill, Color outline, float width,
               int order) {
  for (int pass = 0; pass < 2; ++pass)
    for (const UnionShape& s : shapes) {
      Piece p;
      p.order = order + pass;
      p.kind = s.kind;
      p.centre = s.centre;
      p.size = s.size;
      p.corner = std::clamp(s.corner, 0.0f, std::min(s.size.x, s.size.y) * 0.5f);
      p.points = s.points;
      p.color = pass == 0 ? ArtKit::WithAlpha(fill, 0.0f) : fill;
      if (pass == 0) {
        p.outline = outline;
        p.outlineWidth = width * 2.0f;
      }
      o.push_back(std::move(p));
    }
}

Piece& AddRect(std::vector<Piece>& o, Vec2 centre, Vec2 size, float corner, Color color, int order) {
  Piece p;
  p.order = order;
  p.centre = centre;
  p.size = size;
  p.corner = std::clamp(corner, 0.0f, std::min(size.x, size.y) * 0.5f);
  p.color = color;
  o.push_back(std::move(p));
  return o.back();
}

void AddEllipse(std::vector<Piece>& o, Vec2 centre, Vec2 size, Color color, int order) {
  Piece p;
  p.order = order;
  p.kind = ShapeKind::Ellipse;
  p.centre = centre;
  p.size = size;
  p.color = color;
  o.push_back(std::move(p));
}

void SetOutline(Piece& p, Color color, float width) {
  p.outline = color;
  p.outlineWidth = width;
}

float Corner(Vec2 size) { return std::min(0.12f, std::min(size.x, size.y) * 0.3f); }

void BuildGrass(std::vector<Piece>& o, Vec2 size) {
  const Color soil{0.64f, 0.42f, 0.25f, 1.0f};
  const Color grass{0.44f, 0.76f, 0.29f, 1.0f};
  const Color grassLine{0.18f, 0.38f, 0.14f, 1.0f};
  const Vec2 half = size * 0.5f;
  SetOutline(AddRect(o, {}, size, Corner(size), soil, 0), kLine, kLineWidth);
  // The grass cap's depth, scallops and tufts follow the block's height only up to a point, so a tall wall and
  // a thin ledge carry the same turf.
  const float cap = std::clamp(size.y * 0.42f, 0.12f, 0.30f);
  // Pebbles in the soil, on a jittered grid below the cap.
  const float cell = 0.5f;
  const int cols = std::max(1, static_cast<int>(size.x / cell));
  const int rows = static_cast<int>((size.y - cap - 0.1f) / cell);
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < cols; ++c) {
      const float h = ArtKit::Hash(c, r);
      if (h < 0.35f) continue;
      const float px = -half.x + (float(c) + 0.2f + 0.6f * ArtKit::Hash(c, r + 101)) * (size.x / float(cols));
      const float py = half.y - cap - 0.08f - (float(r) + 0.25f + 0.5f * ArtKit::Hash(c + 37, r)) * cell;
      if (py < -half.y + 0.1f) continue;
      const float w = 0.08f + 0.09f * ArtKit::Hash(c + 7, r + 3);
      const Color pebble = h > 0.75f ? ArtKit::Shade(soil, 1.12f) : ArtKit::Shade(soil, 0.84f);
      AddEllipse(o, {px, py}, {w * 1.5f, w}, pebble, 1);
    }

  std::vector<UnionShape> turf;
  const float top = half.y + 0.02f;
  turf.push_back(Rounded({0.0f, top - cap * 0.5f}, {size.x + 0.06f, cap}, std::min(cap * 0.5f, 0.1f)));
  const float scallop = cap * 0.38f;
  const int bumps = std::max(1, static_cast<int>(std::lround(size.x / (scallop * 2.4f))));
  for (int i = 0; i < bumps; ++i) {
    const float x = -half.x + scallop + (size.x - 2.0f * scallop) * (bumps == 1 ? 0.5f : float(i) / float(bumps - 1));
    const float drop = scallop * (0.1f + 0.35f * ArtKit::Hash(i, 11));
    turf.push_back(Disc({x, top - cap - drop + scallop * 0.6f}, scallop));
  }
  // Tufts of blades poking up from the top.
  const int tufts = static_cast<int>(size.x / 0.9f);
  for (int i = 0; i < tufts; ++i) {
    const float x = -half.x + (float(i) + 0.3f + 0.4f * ArtKit::Hash(i, 5)) * (size.x / float(tufts));
    for (int b = -1; b <= 1; ++b) {
      const float lean = float(b) * 0.035f;
      const float tall = b == 0 ? 0.13f : 0.09f;
      const float bx = x + float(b) * 0.04f;
      turf.push_back(Blade({{bx - 0.028f, top - 0.02f}, {bx + 0.028f, top - 0.02f}, {bx + lean, top + tall}}));
    }
  }
  DrawUnion(o, turf, grass, grassLine, kLineWidth * 0.8f, kTurfOrder);
  // Light along the top of the turf.
  AddRect(o, {0.0f, top - std::min(0.07f, cap * 0.3f)}, {size.x - 0.08f, std::min(0.05f, cap * 0.25f)}, 0.03f,
          ArtKit::Shade(grass, 1.28f), kTurfOrder + 2);
}

void BuildStone(std::vector<Piece>& o, Vec2 size) {
  const Color mortar{0.42f, 0.43f, 0.50f, 1.0f};
  const Color stone{0.70f, 0.72f, 0.78f, 1.0f};
  const Vec2 half = size * 0.5f;
  SetOutline(AddRect(o, {}, size, Corner(size), mortar, 0), kLine, kLineWidth);
  const float gap = 0.05f;
  // Courses about 0.45 high, stones about twice as long; on a huge wall the stones grow rather than the count.
  float course = 0.45f;
  while ((size.y / course) * (size.x / (course * 1.9f)) > 160.0f) course *= 1.25f;
  const int rows = std::max(1, static_cast<int>(std::lround(size.y / course)));
  const float rowH = size.y / float(rows);
  const int perRow = std::max(1, static_cast<int>(std::lround(size.x / (rowH * 1.9f))));
  const float len = size.x / float(perRow);
  for (int r = 0; r < rows; ++r) {
    const float y = -half.y + rowH * (float(r) + 0.5f);
    const float shift = (r % 2 == 1 && perRow > 1) ? len * 0.5f : 0.0f;
    for (int i = 0; i <= perRow; ++i) {
      const float x0 = std::max(-half.x, -half.x - shift + len * float(i));
      const float x1 = std::min(half.x, -half.x - shift + len * float(i + 1));
      if (x1 - x0 < 0.1f) continue;
      const Vec2 c{(x0 + x1) * 0.5f, y};
      const Vec2 s{x1 - x0 - gap, rowH - gap};
      const Color tone = ArtKit::Shade(stone, 0.92f + 0.14f * ArtKit::Hash(i, r));
      AddRect(o, c, s, 0.07f, ArtKit::Shade(tone, 0.86f), 1);
      AddRect(o, c + Vec2{0.0f, 0.02f}, s - Vec2{0.0f, 0.04f}, 0.06f, tone, 2);
      AddRect(o, c + Vec2{0.0f, s.y * 0.5f - 0.05f}, {s.x - 0.12f, 0.035f}, 0.02f, ArtKit::Shade(tone, 1.25f), 3);
      if (ArtKit::Hash(i + 17, r) > 0.8f && s.x > 0.4f)  // a chip here and there
        AddEllipse(o, c + Vec2{s.x * 0.2f, -s.y * 0.15f}, {0.09f, 0.05f}, ArtKit::Shade(tone, 0.85f), 3);
    }
  }
}

// Planks run along `s`'s long side, x; a tall post is the same picture turned a quarter (see BlockArt::Build).
void BuildWood(std::vector<Piece>& art, Vec2 s) {
  const Color frame{0.42f, 0.25f, 0.13f, 1.0f};
  const Color wood{0.84f, 0.58f, 0.32f, 1.0f};
  const Vec2 half = s * 0.5f;
  SetOutline(AddRect(art, {}, s, Corner(s), frame, 0), kLine, kLineWidth);
  const int rows = std::max(1, static_cast<int>(std::lround(s.y / 0.32f)));
  const float rowH = s.y / float(rows);
  const float gap = 0.05f;
  for (int r = 0; r < rows; ++r) {
    const float y = -half.y + rowH * (float(r) + 0.5f);
    // Plank ends fall at different places on each row.
    const float boardLen = 2.2f;
    float x0 = -half.x;
    float x1 = x0 + boardLen * (0.45f + 0.55f * ArtKit::Hash(r, 3));
    for (int i = 0; x0 < half.x - 0.05f; ++i) {
      x1 = std::min(x1, half.x);
      if (half.x - x1 < 0.3f) x1 = half.x;
      const Vec2 c{(x0 + x1) * 0.5f, y};
      const Vec2 b{x1 - x0 - gap, rowH - gap};
      const Color tone = ArtKit::Shade(wood, 0.9f + 0.14f * ArtKit::Hash(i, r + 50));
      AddRect(art, c, b, 0.05f, tone, 1);
      AddRect(art, c + Vec2{0.0f, b.y * 0.5f - 0.045f}, {b.x - 0.08f, std::min(0.035f, b.y * 0.2f)}, 0.02f,
              ArtKit::Shade(tone, 1.22f), 2);
      // Grain.
      for (int g = 0; g < 2; ++g) {
        const float gl = std::min(b.x * 0.5f, 0.25f + 0.35f * ArtKit::Hash(i, r * 7 + g));
        const float gx = c.x + (ArtKit::Hash(i + g, r + 9) - 0.5f) * (b.x - gl) * 0.8f;
        const float gy = c.y + (g == 0 ? -0.25f : 0.12f) * b.y;
        if (b.x > 0.3f && b.y > 0.12f) AddRect(art, {gx, gy}, {gl, 0.025f}, 0.0125f, ArtKit::Shade(tone, 0.8f), 2);
      }
      if (b.y > 0.15f && b.x > 0.25f)
        for (float nx : {x0 + 0.1f, x1 - 0.1f}) {
          Piece nail;
          nail.order = 3;
          nail.kind = ShapeKind::Circle;
          nail.centre = {nx, y};
          nail.size = {0.064f, 0.064f};
          nail.color = Color{0.36f, 0.33f, 0.34f, 1.0f};
          art.push_back(std::move(nail));
        }
      x0 = x1;
      x1 = x0 + boardLen * (0.7f + 0.3f * ArtKit::Hash(i + 1, r));
    }
  }
}

// The look drawn for `look`: any other than stone and wood is grass.
std::string Kind(const std::string& look) { return look == "stone" || look == "wood" ? look : "grass"; }

// The block's pictures, lowest first. Grass is two: its turf goes over every block's body, so that the blades
// stand in front of a post planted on it, as they would in the ground.
std::vector<std::shared_ptr<const VectorArt>> Pictures(Vec2 size, const std::string& look) {
  const std::string kind = Kind(look);
  const Vec2 drawn = kind == "wood" && size.y > size.x ? Vec2{size.y, size.x} : size;
  const int layers = kind == "grass" ? 2 : 1;
  std::vector<std::shared_ptr<const VectorArt>> pictures;
  for (int layer = 0; layer < layers; ++layer) {
    const std::string name = "block." + kind + (layer == 1 ? ".turf." : ".") + ArtKit::Key(drawn);
    pictures.push_back(ArtCache::Get(name, [&](VectorArt& a) {
      std::vector<Piece> pieces;
      if (kind == "stone") BuildStone(pieces, drawn);
      else if (kind == "wood") BuildWood(pieces, drawn);
      else BuildGrass(pieces, drawn);
      if (layers == 2)
        std::erase_if(pieces, [&](const Piece& p) { return (p.order >= kTurfOrder) != (layer == 1); });
      PaintPieces(a, pieces);
    }));
  }
  return pictures;
}

}  // namespace

void BlockArt::Prebake(Vec2 size, const std::string& look) {
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  if (RenderSystem* render = RenderSystem::Current())
    for (auto& picture : Pictures(size, look)) render->Prebake(std::move(picture));
}

void BlockArt::Build(SceneObject& block, Vec2 size, const std::string& look) {
  if (size.x <= 0.0f || size.y <= 0.0f) {
    Log::Warning("BlockArt: a block of size " + ArtKit::Key(size) + " (hundredths) has nothing to draw");
    return;
  }
  if (Kind(look) != look) Log::Warning("BlockArt: no block look '" + look + "'; drawing grass");
  SceneObject* art = ArtKit::Child(block, "Art");
  // Planks run along the block's long side: a tall post is the same picture turned a quarter.
  if (Kind(look) == "wood" && size.y > size.x) {
    art = ArtKit::Child(*art, "Planks");
    art->transform().SetLocalRotation(90.0f);
  }
  const std::vector<std::shared_ptr<const VectorArt>> pictures = Pictures(size, look);
  for (size_t layer = 0; layer < pictures.size(); ++layer) {
    // Rasterised while the rest of the scene is built, not in its first frame.
    if (RenderSystem* render = RenderSystem::Current()) render->Prebake(pictures[layer]);
    ArtKit::AddSprite(*art, pictures[layer], kLayer, static_cast<int>(layer));
  }
}

}  // namespace ink
