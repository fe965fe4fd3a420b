/*
 * Checks that the engine's random numbers can be replayed, keep to their ranges and are evenly
 * spread. The tests that draw numbers each start their own generator from one fixed seed, so a run
 * repeats the same draws and a statistical bound holds or fails the same way each time. Bit
 * conversion and interpolation are static, so they take chosen edge values directly, without a
 * generator. The sampling tests compare extremes, bucket counts or averages with what an even
 * spread predicts.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace engine {
namespace {

constexpr std::uint64_t kSeed = 20240607;

TEST(RandomTest, SeedGivesTheStoredSequenceAndReseedingRestartsIt) {
  // xoshiro128** seeded through splitmix64; a change of algorithm changes every run's replay.
  const std::array<std::uint32_t, 8> expected = {0xd2787153, 0xa3e99947, 0x67f2ef77, 0xa2ab97b2,
                                                 0xc2164f28, 0xf61cb04f, 0xeab622f3, 0x454cb581};
  Random random(kSeed);
  for (std::uint32_t value : expected) EXPECT_EQ(random.NextU32(), value);

  random.Seed(kSeed);
  EXPECT_EQ(random.NextU32(), expected[0]);
  EXPECT_NE(Random(kSeed + 1).NextU32(), expected[0]);
}

TEST(RandomTest, IntegerRangesIncludeTheLowerBoundAndExcludeTheUpper) {
  struct Case {
    int a, b, lowest, highest;
  };
  const Case cases[] = {
      {0, 2, 0, 1},
      {5, 5, 5, 5},  // empty range: a
      {5, 3, 5, 5},  // reversed range: a
      {-3, -1, -3, -2},
      {-2, 3, -2, 2},
      {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
      {INT_MIN, INT_MIN + 2, INT_MIN, INT_MIN + 1},
  };
  Random random(kSeed);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.b << ")");
    // Each extreme starts at the opposite end of int, so the first draw replaces both. Testing
    // them for equality afterwards shows that both ends are really drawn, not just never passed.
    int lowest = INT_MAX, highest = INT_MIN;
    for (int i = 0; i < 1000; ++i) {
      const int value = random.Range(c.a, c.b);
      lowest = std::min(lowest, value);
      highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, c.lowest);
    EXPECT_EQ(highest, c.highest);
  }
}

TEST(RandomTest, WideIntegerRangesHaveNoModuloBias) {
  // A span of 3·2^30: taking a 32-bit draw modulo the span would put half the draws in the
  // lowest third.
  constexpr int kUpper = 1 << 30;
  // This is -2^30: the range runs from -2^31 to 2^30, so each third is 2^30 wide. The whole span
  // does not fit in an int.
  constexpr int kLowestThirdEnd = INT_MIN + (1 << 30);
  constexpr int kDraws = 30000;
  Random random(kSeed);
  int inLowestThird = 0;
  for (int i = 0; i < kDraws; ++i) {
    const int value = random.Range(INT_MIN, kUpper);
    ASSERT_LT(value, kUpper);
    if (value < kLowestThirdEnd) ++inLowestThird;
  }
  // With 30000 draws an even spread strays by about 0.003, so 0.02 leaves ample room, while a
  // share of one half fails clearly.
  EXPECT_NEAR(static_cast<double>(inLowestThird) / kDraws, 1.0 / 3.0, 0.02);
}

TEST(RandomTest, UnitFromBitsReachesBothEndsExactly) {
  EXPECT_EQ(Random::UnitFromBits(0), 0.0f);
  EXPECT_EQ(Random::UnitFromBits(0xFFu), 0.0f);  // only the top 24 bits count
  EXPECT_GT(Random::UnitFromBits(0x100u), 0.0f);
  EXPECT_EQ(Random::UnitFromBits(0xFFFFFFFFu), 1.0f);
  EXPECT_EQ(Random::UnitFromBits(0xFFFFFF00u), 1.0f);
  EXPECT_LT(Random::UnitFromBits(0xFFFFFEFFu), 1.0f);
}

TEST(RandomTest, BetweenHitsTheEndsExactlyAndNeverLeavesThem) {
  struct Case {
    float a, b;
  };
  // Pairs that strain rounding: the difference between -FLT_MAX and FLT_MAX overflows to infinity,
  // and for -1e30 and 1e-30 the sum a + (b - a) gives 0 instead of b. Equal and reversed ends are
  // allowed too.
  const Case cases[] = {
      {0, 1}, {2, 3},           {0.1f, 0.3f},        {5, -5},
      {7, 7}, {-1e30f, 1e-30f}, {-FLT_MAX, FLT_MAX}, {1, std::nextafter(1.0f, 2.0f)}};
  const float fractions[] = {Random::UnitFromBits(0x100u), 0.5f, Random::UnitFromBits(0xFFFFFEFFu)};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "Between(" << c.a << ", " << c.b << ")");
    EXPECT_EQ(Random::Between(c.a, c.b, 0.0f), c.a);
    EXPECT_EQ(Random::Between(c.a, c.b, 1.0f), c.b);
    for (float t : fractions) {
      const float value = Random::Between(c.a, c.b, t);
      EXPECT_GE(value, std::min(c.a, c.b));
      EXPECT_LE(value, std::max(c.a, c.b));
    }
  }
}

TEST(RandomTest, FloatRangesStayInsideAndReachBothEnds) {
  Random random(kSeed);
  // No float lies between these two, so a draw inside the range must be one or the other.
  const float one = 1.0f, justAboveOne = std::nextafter(1.0f, 2.0f);
  bool sawOne = false, sawJustAboveOne = false;
  for (int i = 0; i < 200; ++i) {
    const float value = random.Range(one, justAboveOne);
    sawOne |= value == one;
    sawJustAboveOne |= value == justAboveOne;
  }
  EXPECT_TRUE(sawOne);
  EXPECT_TRUE(sawJustAboveOne);

  for (int i = 0; i < 1000; ++i) {
    const float reversed = random.Range(3.0f, -2.0f);
    ASSERT_GE(reversed, -2.0f);
    ASSERT_LE(reversed, 3.0f);
  }
}

// Sums the squared deviations from an even share, each divided by that share. With 20000 draws in
// 10 buckets the share is 2000, so a bucket holding 2100 adds 100 * 100 / 2000 = 5.
double ChiSquare(const std::vector<int>& counts, int draws) {
  const double expected = static_cast<double>(draws) / counts.size();
  double sum = 0;
  for (int count : counts) sum += (count - expected) * (count - expected) / expected;
  return sum;
}

TEST(RandomTest, DrawsAreRoughlyUniform) {
  constexpr int kBuckets = 10, kDraws = 20000;
  // 9 degrees of freedom: 40 is exceeded by chance about once in a hundred thousand runs.
  constexpr double kChiSquareBound = 40;
  Random random(kSeed);
  std::vector<int> integers(kBuckets), floats(kBuckets);
  for (int i = 0; i < kDraws; ++i) {
    ++integers[random.Range(0, kBuckets)];
    // A value of exactly 1 would give index 10, one past the end, so it is counted in the last
    // bucket.
    ++floats[std::min(kBuckets - 1, static_cast<int>(random.Value() * kBuckets))];
  }
  EXPECT_LT(ChiSquare(integers, kDraws), kChiSquareBound);
  EXPECT_LT(ChiSquare(floats, kDraws), kChiSquareBound);
}

TEST(RandomTest, PointsFillTheUnitSphereAndCircleEvenly) {
  // Uniform over the volume: a fraction r^3 of the points lies within radius r (r^2 in the disc).
  constexpr int kDraws = 20000;
  Random random(kSeed);
  int sphereInner = 0, circleInner = 0;
  Vec3 sphereSum;
  Vec2 circleSum;
  for (int i = 0; i < kDraws; ++i) {
    const Vec3 inSphere = random.InsideUnitSphere();
    const Vec2 inCircle = random.InsideUnitCircle();
    ASSERT_LE(inSphere.Length(), 1.0f);
    ASSERT_LE(inCircle.Length(), 1.0f);
    sphereInner += inSphere.Length() <= 0.5f;
    circleInner += inCircle.Length() <= 0.5f;
    sphereSum += inSphere;
    circleSum += inCircle;
  }
  EXPECT_NEAR(static_cast<double>(sphereInner) / kDraws, 0.125, 0.015);
  EXPECT_NEAR(static_cast<double>(circleInner) / kDraws, 0.25, 0.015);
  // The radius counts say nothing about direction; an average near the origin shows that no side
  // is favoured.
  EXPECT_LT((sphereSum / kDraws).Length(), 0.03f);
  EXPECT_LT((circleSum / kDraws).Length(), 0.03f);
}

}  // namespace
}  // namespace engine
