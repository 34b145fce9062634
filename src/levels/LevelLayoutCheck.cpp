/*
 * Looks for level layouts that repeat one another and for props that reach into each other within
 * a level, and tells each finding as one line of text; an empty result means nothing was found.
 * Problems runs both checks: SharedLayouts compares every pair of levels by their dogs and blocks,
 * as they stand and mirrored, and Overlaps measures the props of one level as PropShapes. The
 * levels are only read, and nothing is kept between calls.
 */
#include "levels/LevelLayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string_view>
#include <utility>

#include "art/DogArt.h"
#include "art/HiveArt.h"
#include "levels/PropShape.h"

namespace ink {

namespace {

// Whether every item of `a` pairs with its own item of `b` under `same`: a matching of the two lists, found by
// augmenting paths, so that a near pair taken early cannot leave a later item without its partner.
template <typename T>
bool MatchAsSets(const std::vector<T>& a, const std::vector<T>& b, const std::function<bool(const T&, const T&)>& same) {
  // Two empty lists match, so levels without blocks are told apart by their dogs alone.
  if (a.size() != b.size()) return false;
  // For each item of b, the index of the item of a that holds it, or -1 while it is free.
  std::vector<int> partnerOfB(b.size(), -1);
  std::vector<char> seen;
  // Finds a partner for a[i], moving earlier items on if need be. Say a[0] fits b[0] and b[1], but
  // a[1] fits only b[0]. a[0] takes b[0] first; a[1] then finds it held, place(0) moves a[0] to
  // b[1], and b[0] goes to a[1].
  std::function<bool(size_t)> place = [&](size_t i) {
    for (size_t j = 0; j < b.size(); ++j) {
      if (seen[j] || !same(a[i], b[j])) continue;
      // Marked before the recursion, so one search tries each item of b at most once and can't run
      // in circles.
      seen[j] = 1;
      if (partnerOfB[j] < 0 || place(static_cast<size_t>(partnerOfB[j]))) {
        partnerOfB[j] = static_cast<int>(i);
        return true;
      }
    }
    return false;
  };
  for (size_t i = 0; i < a.size(); ++i) {
    seen.assign(b.size(), 0);
    // Final: if no chain of moves frees a partner for this item, no other pairing would either.
    if (!place(i)) return false;
  }
  return true;
}

bool Near(Vec2 a, Vec2 b) { return Vec2::Distance(a, b) <= LevelLayoutCheck::kPositionTolerance; }

// Angles of a rectangle repeat every half turn.
bool SameTurn(float a, float b) {
  // The shorter way round counts: 179 and 1 are 178 apart, which leaves 180 - 178 = 2 degrees to
  // compare with the tolerance.
  const float apart = std::fmod(std::abs(a - b), 180.0f);
  return std::min(apart, 180.0f - apart) <= LevelLayoutCheck::kAngleTolerance;
}

// The look is left out, so the same platform in grass and in stone counts as the same. For the
// swapped case, take 4 by 1 at 0 degrees and 1 by 4 at 90: the swapped size matches, and 0 against
// 90 + 90 is a half turn, so no difference.
bool SameBlock(const LevelFile::Block& a, const LevelFile::Block& b) {
  if (!Near(a.position, b.position)) return false;
  auto sizeNear = [](Vec2 p, Vec2 q) {
    return std::abs(p.x - q.x) <= LevelLayoutCheck::kPositionTolerance &&
           std::abs(p.y - q.y) <= LevelLayoutCheck::kPositionTolerance;
  };
  // A rectangle a quarter turn round with its sides swapped is the same rectangle.
  return (sizeNear(a.size, b.size) && SameTurn(a.angle, b.angle)) ||
         (sizeNear(a.size, {b.size.y, b.size.x}) && SameTurn(a.angle, b.angle + 90.0f));
}

// Reflects about x = 0, which also reverses every turn: a block at 30 degrees comes out at -30.
// Only dogs and blocks are carried over, so the result serves SameLayout and nothing that needs
// the rest of the level.
LevelFile Mirrored(const LevelFile& level) {
  LevelFile m;
  for (LevelFile::Dog d : level.dogs) {
    d.position.x = -d.position.x;
    m.dogs.push_back(d);
  }
  for (LevelFile::Block b : level.blocks) {
    b.position.x = -b.position.x;
    b.angle = -b.angle;
    m.blocks.push_back(b);
  }
  return m;
}

struct Placed {
  const char* kind;
  // The position in the list of its own kind, from 0, so "box 0" in a message is the first entry
  // of the level's boxes.
  size_t index;
  PropShape shape;
};

std::vector<Placed> PlacedThings(const LevelFile& level) {
  std::vector<Placed> out;
  for (size_t i = 0; i < level.blocks.size(); ++i) {
    const LevelFile::Block& b = level.blocks[i];
    out.push_back({"block", i, PropShape::Box(b.position, b.size, b.angle)});
  }
  for (size_t i = 0; i < level.water.size(); ++i)
    out.push_back({"water", i, PropShape::Box(level.water[i].position, level.water[i].size)});
  for (size_t i = 0; i < level.boxes.size(); ++i) {
    const LevelFile::Box& b = level.boxes[i];
    out.push_back({"box", i, PropShape::Box(b.position, b.size, b.angle)});
  }
  for (size_t i = 0; i < level.balls.size(); ++i)
    out.push_back({"ball", i, PropShape::Circle(level.balls[i].position, level.balls[i].radius)});
  // A hive's collider is its trigger, smaller than its drawing.
  for (size_t i = 0; i < level.hives.size(); ++i)
    out.push_back({"hive", i, PropShape::Box(level.hives[i].position, HiveArt::kSize * 0.8f)});
  for (size_t i = 0; i < level.dogs.size(); ++i)
    out.push_back({"dog", i, PropShape::Box(level.dogs[i].position, DogArt::kBodySize)});
  return out;
}

std::string Number(float value) {
  char text[32];
  // snprintf never writes past the buffer and ends the text with a zero; a value too long for it
  // would be cut.
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  return text;
}

}  // namespace

// The mirrored case reflects b and calls itself once with the flag off.
bool LevelLayoutCheck::SameLayout(const LevelFile& a, const LevelFile& b, bool mirrored) {
  if (mirrored) return SameLayout(a, Mirrored(b), false);
  // Spelled out as std::function because MatchAsSets can't deduce its T from a bare lambda.
  const std::function<bool(const LevelFile::Dog&, const LevelFile::Dog&)> sameDog =
      [](const LevelFile::Dog& p, const LevelFile::Dog& q) { return Near(p.position, q.position); };
  const std::function<bool(const LevelFile::Block&, const LevelFile::Block&)> sameBlock = &SameBlock;
  return MatchAsSets(a.dogs, b.dogs, sameDog) && MatchAsSets(a.blocks, b.blocks, sameBlock);
}

// The pointers must not be null. Each pair is visited once, and a symmetrical layout that matches
// both ways is told only as shared.
std::vector<std::string> LevelLayoutCheck::SharedLayouts(const std::vector<const LevelFile*>& levels) {
  std::vector<std::string> out;
  for (size_t i = 0; i < levels.size(); ++i)
    for (size_t j = i + 1; j < levels.size(); ++j) {
      const LevelFile& a = *levels[i];
      const LevelFile& b = *levels[j];
      if (SameLayout(a, b, false))
        out.push_back("levels " + std::to_string(a.level) + " and " + std::to_string(b.level) +
                      " share a layout (dogs and platforms)");
      else if (SameLayout(a, b, true))
        out.push_back("level " + std::to_string(b.level) + " is a mirror image of level " + std::to_string(a.level) +
                      " (dogs and platforms)");
    }
  return out;
}

std::vector<std::string> LevelLayoutCheck::Overlaps(const LevelFile& level) {
  std::vector<std::string> out;
  const std::vector<Placed> things = PlacedThings(level);
  for (size_t i = 0; i < things.size(); ++i)
    for (size_t j = i + 1; j < things.size(); ++j) {
      const Placed& a = things[i];
      const Placed& b = things[j];
      // Blocks may run into each other; every other pair is measured. string_view compares the
      // text, where two plain pointers would compare addresses.
      if (a.kind == std::string_view("block") && b.kind == std::string_view("block")) continue;
      const float depth = PropShape::Depth(a.shape, b.shape);
      // Props that touch, or sink in by no more than the tolerance, pass.
      if (depth > kDepthTolerance)
        out.push_back("level " + std::to_string(level.level) + ": " + a.kind + " " + std::to_string(a.index) +
                      " overlaps " + b.kind + " " + std::to_string(b.index) + " by " + Number(depth));
    }
  return out;
}

std::vector<std::string> LevelLayoutCheck::Problems(const std::vector<const LevelFile*>& levels) {
  std::vector<std::string> out = SharedLayouts(levels);
  for (const LevelFile* level : levels)
    for (std::string& line : Overlaps(*level)) out.push_back(std::move(line));
  return out;
}

}  // namespace ink
