/*
 * Draws many values from generators with fixed seeds and checks their bounds and spread, so the
 * outcome does not hang on luck from run to run.
 */
#include <gtest/gtest.h>

#include "platform/engine/RandomGenerator.h"

namespace ink::test {
namespace {

TEST(RandomGenerator, IntRangeExcludesItsUpperBoundAndCoversTheRest) {
  RandomGenerator rng(7);
  int seen[3] = {0, 0, 0};
  for (int i = 0; i < 3000; ++i) {
    int v = rng.Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen[v]++;
  }
  // An even split gives about 1000 each; 800 leaves room for scatter.
  for (int count : seen) EXPECT_GT(count, 800);
  EXPECT_EQ(rng.Range(5, 5), 5);
  // An empty or reversed range yields its first argument.
  EXPECT_EQ(rng.Range(5, 2), 5);
  EXPECT_EQ(rng.Range(-2, -1), -2);
}

TEST(RandomGenerator, FloatRangeIncludesBothEnds) {
  RandomGenerator rng(11);
  // Starts reversed, so the first draw replaces both.
  float lo = 1, hi = 0;
  for (int i = 0; i < 200000; ++i) {
    float v = rng.Range(0.1f, 0.5f);
    ASSERT_GE(v, 0.1f);
    ASSERT_LE(v, 0.5f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.1001f);
  EXPECT_GT(hi, 0.4999f);
}

TEST(RandomGenerator, UnitSphereAndSeedDeterminism) {
  RandomGenerator a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    Vec3 p = a.InsideUnitSphere();
    EXPECT_LE(p.SqrLength(), 1.0f);
    EXPECT_EQ(p, b.InsideUnitSphere());
    if (!(p == c.InsideUnitSphere())) differs = true;
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace ink::test
