/*
 * Checks that a date's seed is repeatable, differs between six sample dates and keeps one fixed
 * value.
 */
#include "game/stats/daily_seed.h"

#include <gtest/gtest.h>

#include <set>

namespace game {
namespace {

TEST(DailySeed, TheSameDateGivesTheSameSeedAndEveryOtherDateAnother) {
  EXPECT_EQ(DailySeed::For("2026-12-24"), DailySeed::For("2026-12-24"));
  std::set<std::uint64_t> seeds;
  for (const char* date : {"2026-12-24", "2026-12-25", "2027-12-24", "2026-11-24", "2026-01-01", "2025-12-31"})
    seeds.insert(DailySeed::For(date));
  // The set drops duplicates, so six entries mean no collision.
  EXPECT_EQ(seeds.size(), 6u);
  EXPECT_EQ(DailySeed::For("2026-12-24"), 2491026334707768438ull) << "fixed for good: players compare runs across builds";
}

}  // namespace
}  // namespace game
