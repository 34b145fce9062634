/*
 * Each layout case starts from a freshly built base level, lets the case's `change` edit it, and
 * compares the full list of problem lines with the one expected. The first suite compares an
 * edited copy with its original as two puzzles; the second looks for things overlapping inside a
 * single level. The last test runs the combined check over the shipped levels, so a fault in the
 * data fails here as well as a fault in the checker.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "levels/LevelFile.h"
#include "levels/LevelLayoutCheck.h"
#include "levels/LevelLibrary.h"

namespace ink {
namespace {

// Two dogs on a floor with a wall and a turned ledge; the hive and the box are props, not part of the layout.
LevelFile Layout() {
  LevelFile level;
  level.level = 1;
  // The dogs stand at x -2 and 2.5, so the layout is not its own mirror image. With symmetric
  // places a mirrored copy would also be a plain shared layout, and the two messages could not be
  // told apart.
  level.dogs = {{{-2.0f, -1.0f}, "beagle", false}, {{2.5f, -1.0f}, "pug", true}};
  level.blocks = {{{0.0f, -2.0f}, {8.0f, 1.0f}, 0.0f, "grass"},
                  {{-4.0f, 0.0f}, {0.5f, 4.0f}, 0.0f, "stone"},
                  {{1.0f, 1.0f}, {3.0f, 0.5f}, 20.0f, "wood"}};
  level.hives = {{{0.0f, 4.0f}, {0.0f, 3.1f}}};
  return level;
}

struct LayoutCase {
  // Becomes part of the gtest name, so it must be unique in its suite and hold only letters and
  // digits.
  const char* name;
  std::function<void(LevelFile&)> change;  // made to a copy of Layout(), which becomes level 2
  std::string problem;                     // empty: the two are different puzzles
};
// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the type.
// It makes a failing case print its name, since the `std::function` member has no readable form.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class LevelLayoutCheckShared : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LevelLayoutCheckShared, NamesBothLevelsOfOnePuzzle) {
  const LayoutCase& c = GetParam();
  const LevelFile first = Layout();
  LevelFile second = Layout();
  // The number has to differ before the check, because the expected messages tell the two levels
  // apart by it.
  second.level = 2;
  c.change(second);
  const std::vector<std::string> problems = LevelLayoutCheck::SharedLayouts({&first, &second});
  // The streamed `front()` is evaluated only when the expectation fails, that is, when there is a
  // first problem, so an empty list is never read. The other branch compares the whole list: one
  // extra line fails the case too.
  if (c.problem.empty()) EXPECT_TRUE(problems.empty()) << problems.front();
  else EXPECT_EQ(problems, std::vector<std::string>{c.problem});
}

const std::string kShared = "levels 1 and 2 share a layout (dogs and platforms)";
const std::string kMirror = "level 2 is a mirror image of level 1 (dogs and platforms)";

// Reflects the level in the vertical axis x = 0. A true mirror image also negates each angle, so
// the ledge at 20 degrees ends at -20; without `turnBlocksToo` it stays at 20, which is a
// different puzzle.
void Mirror(LevelFile& l, bool turnBlocksToo) {
  for (LevelFile::Dog& d : l.dogs) d.position.x = -d.position.x;
  for (LevelFile::Block& b : l.blocks) {
    b.position.x = -b.position.x;
    if (turnBlocksToo) b.angle = -b.angle;
  }
}

// The cases bracket each tolerance from both sides. A place may differ by 0.03 but not by 0.1, a
// size by 0.04 but not by 0.2, and an angle by 0.8 degrees but not by 1.5. Changing a tolerance in
// the checker past one of these values flips a case.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLayoutCheckShared,
    ::testing::Values(
        LayoutCase{"InAnotherOrder",
                   [](LevelFile& l) {
                     std::reverse(l.dogs.begin(), l.dogs.end());
                     // Moves the floor from first to last, so comparing blocks index by index
                     // would pair the floor with the wall and miss the match.
                     std::rotate(l.blocks.begin(), l.blocks.begin() + 1, l.blocks.end());
                   },
                   kShared},
        LayoutCase{"WithinTheTolerances",
                   [](LevelFile& l) {
                     l.dogs[0].position.x += 0.03f;
                     l.blocks[1].size.y += 0.04f;
                     l.blocks[2].angle += 0.8f;
                   },
                   kShared},
        LayoutCase{"OtherPropsLooksAndTuning",
                   [](LevelFile& l) {
                     // Hives, boxes, looks and tuning are all changed at once; none of them may
                     // make two equal layouts count as different.
                     l.hives[0].position = {3.0f, 3.0f};
                     l.boxes.push_back({{0.0f, 2.0f}});
                     l.dogs[0].look = "husky";
                     l.blocks[0].look = "stone";
                     l.tuning.countEnemyEachHold = 5;
                   },
                   kShared},
        LayoutCase{"AHalfTurnOrAQuarterTurnWithTheSidesSwapped",
                   [](LevelFile& l) {
                     // A rectangle looks the same after half a turn, so 200 degrees equals the
                     // ledge's 20. Likewise the 0.5 by 4 wall covers the same area as a 4 by 0.5
                     // block turned by 90.
                     l.blocks[2].angle = 200.0f;
                     l.blocks[1].size = {4.0f, 0.5f};
                     l.blocks[1].angle = 90.0f;
                   },
                   kShared},
        LayoutCase{"ABlockMovedFurther", [](LevelFile& l) { l.blocks[0].position.y -= 0.1f; }, ""},
        LayoutCase{"ABlockTurnedFurther", [](LevelFile& l) { l.blocks[2].angle += 1.5f; }, ""},
        LayoutCase{"ABlockLonger", [](LevelFile& l) { l.blocks[0].size.x += 0.2f; }, ""},
        LayoutCase{"ADogMore", [](LevelFile& l) { l.dogs.push_back({{0.0f, -1.0f}}); }, ""},
        // Two dogs in one place on one side against one on each side: the same count, not the same set.
        LayoutCase{"ADogMovedOntoTheOther", [](LevelFile& l) { l.dogs[1].position = l.dogs[0].position; }, ""},
        LayoutCase{"AMirrorImage", [](LevelFile& l) { Mirror(l, true); }, kMirror},
        // Mirrored places but the ledge still leaning the old way: its mirror image leans the other way.
        LayoutCase{"MirroredPlacesOnly", [](LevelFile& l) { Mirror(l, false); }, ""}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// A floor with a dog standing on it and a hive in the air.
LevelFile Scene() {
  LevelFile level;
  level.level = 1;
  // The floor's top is at -3 + 0.5 = -2.5. A dog centred at -2 just touches it, so the unchanged
  // scene must give no problem.
  level.blocks = {{{0.0f, -3.0f}, {8.0f, 1.0f}, 0.0f, "grass"}};
  level.dogs = {{{0.0f, -2.0f}, "beagle", false}};
  level.hives = {{{-3.0f, 2.9f}, {-3.0f, 2.0f}}};
  return level;
}

struct OverlapCase {
  const char* name;
  std::function<void(LevelFile&)> change;  // made to Scene()
  // The text fixes the order in which a pair is named, such as block before box and box before
  // dog, and a depth with two decimals. Indices count from 0 within each kind of thing.
  std::string problem;                     // empty: nothing overlaps
};
void PrintTo(const OverlapCase& c, std::ostream* os) { *os << c.name; }

class LevelLayoutCheckOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(LevelLayoutCheckOverlap, NamesTheLevelBothThingsAndTheDepth) {
  const OverlapCase& c = GetParam();
  LevelFile level = Scene();
  c.change(level);
  const std::vector<std::string> problems = LevelLayoutCheck::Overlaps(level);
  if (c.problem.empty()) EXPECT_TRUE(problems.empty()) << problems.front();
  else EXPECT_EQ(problems, std::vector<std::string>{c.problem});
}

// The wall stands on the floor, touching it.
void AddWall(LevelFile& l) { l.blocks.push_back({{3.0f, -1.0f}, {0.5f, 3.0f}, 0.0f, "stone"}); }

// Depths follow from the edges. The floor reaches down to -3.5 and the water up to -3, giving
// 0.50. A dog counts as 1.3 wide and 1 high: two dogs 0.5 apart share 1.3 - 0.5 = 0.80. The turned
// box's lowest corner is at -1 - 0.707 = -1.707, and the dog's top is at -1.5, giving 0.21.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelLayoutCheckOverlap,
    ::testing::Values(
        OverlapCase{"ADogStandingOnAPlatform", [](LevelFile&) {}, ""},
        OverlapCase{"AWallBuiltOfOverlappingBlocks",
                    [](LevelFile& l) {
                      // The second block spans y 0.25 to 0.75 and the wall ends at 0.5, so they do
                      // overlap. Blocks may be built into each other, and no problem is expected.
                      AddWall(l);
                      l.blocks.push_back({{3.0f, 0.5f}, {2.0f, 0.5f}, 0.0f, "stone"});
                    },
                    ""},
        OverlapCase{"ABoxSunkInWithinTheTolerance", [](LevelFile& l) { l.boxes.push_back({{2.0f, -2.015f}}); }, ""},
        OverlapCase{"ABoxOnAHive", [](LevelFile& l) { l.boxes.push_back({{-3.0f, 3.2f}}); },
                    "level 1: box 0 overlaps hive 0 by 0.80"},
        OverlapCase{"ABallOnAHive", [](LevelFile& l) { l.balls.push_back({{-3.0f, 3.9f}, 0.45f}); },
                    "level 1: ball 0 overlaps hive 0 by 0.05"},
        OverlapCase{"APlatformOverWater", [](LevelFile& l) { l.water.push_back({{3.0f, -3.5f}, {2.0f, 1.0f}}); },
                    "level 1: block 0 overlaps water 0 by 0.50"},
        OverlapCase{"ABoxInsideAWall",
                    [](LevelFile& l) {
                      // The wall becomes block 1, after the floor, and spans x 2.75 to 3.25. The
                      // box starts at 3.2 - 0.5 = 2.7, so the shortest way out is 3.25 - 2.7 =
                      // 0.55.
                      AddWall(l);
                      l.boxes.push_back({{3.2f, -1.0f}});
                    },
                    "level 1: block 1 overlaps box 0 by 0.55"},
        OverlapCase{"ADogInsideABox", [](LevelFile& l) { l.boxes.push_back({{0.3f, -2.0f}}); },
                    "level 1: box 0 overlaps dog 0 by 0.85"},
        OverlapCase{"ATurnedBoxOnTheDog", [](LevelFile& l) { l.boxes.push_back({{0.0f, -1.0f}, {1.0f, 1.0f}, 45.0f}); },
                    "level 1: box 0 overlaps dog 0 by 0.21"},
        OverlapCase{"TwoDogsInOnePlace", [](LevelFile& l) { l.dogs.push_back({{0.5f, -2.0f}}); },
                    "level 1: dog 0 overlaps dog 1 by 0.80"}),
    [](const auto& caseInfo) { return std::string(caseInfo.param.name); });

// The shipped levels: run alone with --gtest_filter='LevelLayouts*'. Every line names the levels and things at fault.
TEST(LevelLayouts, ShippedLevelsAreDifferentPuzzlesWithNothingOverlappingAtTheStart) {
  LevelLibrary library;
  // Loading reports failure as text, and the empty string means success. Stopping here keeps a
  // broken data folder from passing as a list without problems.
  ASSERT_EQ(library.Load(std::filesystem::path(INK_DATA_DIR) / "levels"), "");
  std::vector<const LevelFile*> levels;
  // Levels are looked up by number, from 1 up to and including `Count()`.
  for (int n = 1; n <= library.Count(); ++n) levels.push_back(library.Find(n));
  const std::vector<std::string> problems = LevelLayoutCheck::Problems(levels);
  std::string report;
  for (const std::string& line : problems) report += "\n  " + line;
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << report;
}

}  // namespace
}  // namespace ink
