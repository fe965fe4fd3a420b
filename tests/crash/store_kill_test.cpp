// A store writer killed with SIGKILL, again and again, never loses or damages the saved progress.
// 100 kills by default; SHARDKEEP_STORE_KILLS sets another count (`make test-crash` runs 1,000).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "tests/crash/store_kill_harness.h"

namespace crash {
namespace {
namespace fs = std::filesystem;

constexpr int kDefaultKills = 100;
constexpr std::uint64_t kSeed = 20261224;

int KillCount() {
  const char* text = std::getenv("SHARDKEEP_STORE_KILLS");
  if (text == nullptr || *text == '\0') return kDefaultKills;
  const std::string_view value(text);
  int count = 0;
  const auto result = std::from_chars(value.data(), value.data() + value.size(), count);
  if (result.ec != std::errc() || result.ptr != value.data() + value.size() || count < 1) {
    ADD_FAILURE() << "SHARDKEEP_STORE_KILLS takes a whole number from 1, not \"" << value << "\"";
    return kDefaultKills;
  }
  return count;
}

TEST(StoreKillTest, KilledWritersLoseAndDamageNothing) {
  std::string pattern = (fs::temp_directory_path() / "shardkeep-kill-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path root = pattern;

  const int kills = KillCount();
  const KillTally tally = StoreKillHarness(root / "save", kSeed).Run(kills);
  std::cout << tally.Summary() << '\n';
  SCOPED_TRACE(tally.Summary());
  fs::remove_all(root);

  for (const std::string& failure : tally.failures) ADD_FAILURE() << failure;
  EXPECT_EQ(tally.kills, kills);
  EXPECT_EQ(tally.lost, 0);
  EXPECT_EQ(tally.damaged, 0);
  // Every step of a write was interrupted, and the writes really went on between the kills.
  for (int step = 0; step < engine::KeyValueStore::kWriteStepCount; ++step)
    EXPECT_GT(tally.byChosenStep[static_cast<std::size_t>(step)], 0) << "never killed after step " << step;
  EXPECT_GT(tally.writesFinished, 0u);
  EXPECT_GT(tally.inFlightFinished, 0);
}

}  // namespace
}  // namespace crash
