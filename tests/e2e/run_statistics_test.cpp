// The statistics of a scripted run, read from its dump and its report: they agree with the
// state the dump shows and add up.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dump_reading.h"
#include "test_folder.h"

namespace {

using e2e::Component;
using e2e::Json;
namespace fs = std::filesystem;

// Plays one scripted headless run in an emptied save folder and cross-checks the files it leaves:
// the dump, the report and the history. The figures are compared with the labels and components of
// the same dump, then summed by kind and by source against their totals, and last matched with the
// one run in the history. The run is a shell command, so the files are read after it has returned.
Json Read(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, true, true);
}

TEST(RunStatistics, AGivenUpRunsFiguresMatchItsDumpAndReport) {
  fs::path save = e2e::TestFolder() / "statistics";
  // A history left by an earlier run would break the count of one run below.
  fs::remove_all(save);
  fs::create_directories(save);
  std::ofstream(save / "prefs.json") << "{\"Gold\": 40000}\n";
  std::string command = std::string("'") + SHARDKEEP_EXECUTABLE + "' --headless --scene menu --seed 5 --seconds 37.5 --save-dir '" +
                        save.string() + "' --input '" + E2E_DIR + "/run_flow.json' --dump '" + (save / "dump.json").string() +
                        "' --report '" + (save / "report.json").string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  Json dump = Read(save / "dump.json");
  Json report = Read(save / "report.json");
  const Json& stats = dump["dump"]["sections"]["stats"];
  ASSERT_TRUE(stats.is_object());
  EXPECT_EQ(report["sections"]["stats"], stats) << "the report carries the same figures";

  // The figures are the run's at its end, as the game-over panel shows them.
  const long whole = static_cast<long>(stats["survivalSeconds"].get<double>());
  // The cast drops the fraction, and a zero is put in below ten seconds: 125.9 gives 125, so 2 and
  // 5, shown as 2:05.
  const std::string clock = std::to_string(whole / 60) + (whole % 60 < 10 ? ":0" : ":") + std::to_string(whole % 60);
  EXPECT_EQ(clock, Component(dump, "Canvas/结束面板/时间/Value", "TextLabel")["text"]) << "minutes and seconds, cut down";
  EXPECT_LE(stats["survivalSeconds"].get<float>(), Component(dump, "Main Camera", "计时器")["timer"].get<float>());
  EXPECT_EQ(std::to_string(stats["score"].get<int>()), Component(dump, "Canvas/结束面板/分数/Value", "TextLabel")["text"]);
  EXPECT_EQ(stats["crystalLevel"], Component(dump, "炮塔阵", "炮塔槽")["level"]);
  int kills = 0;
  for (const auto& [kind, count] : stats["killsByKind"].items()) kills += count.get<int>();
  EXPECT_EQ(stats["kills"], kills);
  EXPECT_GT(kills, 0) << "thirty seconds of firing kill something";
  double dealt = 0;
  for (const auto& [source, amount] : stats["damageBySource"].items()) dealt += amount.get<double>();
  // Adding doubles can round differently from the run's own total, hence a tolerance here and an
  // exact match for the integer kills.
  EXPECT_NEAR(stats["damageDealt"].get<double>(), dealt, 1e-6);
  EXPECT_GT(stats["damageBySource"]["bullets"].get<double>(), 0);
  EXPECT_GE(stats["mostEnemiesAlive"].get<int>(), 1);

  const Json history = Read(save / "history.json");
  ASSERT_EQ(history["runs"].size(), 1u) << "the run is in the history";
  const Json& run = history["runs"][0];
  EXPECT_EQ(run["character"], "Stormcaller");
  EXPECT_EQ(run["cause"], "gave up");
  EXPECT_EQ(run["score"], stats["score"]);
  EXPECT_EQ(run["level"], stats["crystalLevel"]);
  // With a single run in a fresh folder, the character's best must be that same record, field for
  // field.
  EXPECT_EQ(history["best"]["Stormcaller"], run);
}

}  // namespace
