// The seeded random source: ranges, ends and repeatability.
#include <gtest/gtest.h>

#include <set>

#include "eng/core/Random.h"

using eng::Random;

// Both tests draw from the one static stream behind Random, so each seeds it with InitState first
// and does not depend on what ran before. The first test draws until the ends of a range have been
// met; the second records sixteen draws, seeds again and compares.
TEST(Random, IntegerRangesExcludeTheMaximumAndFloatRangesReachBothEnds) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 100000; ++i) seen.insert(Random::Range(20, 40));
  EXPECT_EQ(*seen.begin(), 20);
  EXPECT_EQ(*seen.rbegin(), 39);
  EXPECT_EQ(seen.size(), 20u);
  EXPECT_EQ(Random::Range(5, 5), 5);
  // An empty or reversed range gives back its first argument: (5, 2) yields 5, not 2.
  EXPECT_EQ(Random::Range(5, 2), 5);
  std::set<int> money;
  for (int i = 0; i < 20000; ++i) money.insert(Random::Range(80, 121));
  EXPECT_EQ(*money.rbegin(), 120);

  bool zero = false, one = false;
  // Stops once both ends were seen; the cap bounds a failing run.
  for (int i = 0; i < 60000000 && !(zero && one); ++i) {
    float v = Random::value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
    zero = zero || v == 0.f;
    one = one || v == 1.f;
  }
  EXPECT_TRUE(zero);
  EXPECT_TRUE(one);
}

TEST(Random, TheSameSeedGivesTheSameStream) {
  Random::InitState(42);
  std::vector<uint32_t> a, b;
  for (int i = 0; i < 16; ++i) a.push_back(Random::NextBits());
  Random::InitState(42);
  for (int i = 0; i < 16; ++i) b.push_back(Random::NextBits());
  EXPECT_EQ(a, b);
  Random::InitState(43);
  EXPECT_NE(Random::NextBits(), a[0]);
  for (int i = 0; i < 1000; ++i) {
    EXPECT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.f);
    EXPECT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.f);
    EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.f, 1e-4f);
  }
}
