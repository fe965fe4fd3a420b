// A tiny `shardkeep balance`: two seeded bot runs of the default character cut off after 70 s of
// game time, in two processes; each gets its line with the figures, and the report is written.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "test_folder.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

TEST(Balance, TwoShortRunsGiveTwoLinesWithTheirFiguresAndAReport) {
  const fs::path out = e2e::TestFolder() / "balance";
  // The log lies beside the output folder, not in it, because the shell opens it before the
  // program starts and could not do so in a folder that does not exist yet.
  const std::string command = std::string("'") + SHARDKEEP_EXECUTABLE +
                              "' balance --runs 2 --characters Ranger --seconds 70 --jobs 2 --seed-base 7 --out '" +
                              out.string() + "' > '" + (out.string() + ".log") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  std::ifstream in(out / "runs.jsonl");
  // A set, because the two processes may finish in either order.
  std::set<std::uint64_t> seeds;
  for (std::string text; std::getline(in, text);) {
    const Json line = Json::parse(text);
    SCOPED_TRACE(text.substr(0, 200));
    seeds.insert(line["seed"].get<std::uint64_t>());
    EXPECT_EQ(line["status"], "finished");
    EXPECT_EQ(line["character"], "Ranger");
    EXPECT_EQ(line["policy"], "damage");
    const double survival = line["survivalSeconds"].get<double>();
    EXPECT_GT(survival, 0);
    EXPECT_LE(survival, 70);
    // Only a run that lasted the full 70 seconds is sure to have passed one whole minute, and it
    // cannot have reached a second. A run that ended earlier may have no entry, so nothing is
    // asked of it here.
    if (line["ending"] == "frame cap") {
      ASSERT_EQ(line["byMinute"].size(), 1u) << "the run saw its first minute";
      EXPECT_EQ(line["byMinute"][0]["minute"], 1);
      EXPECT_GE(line["byMinute"][0]["enemiesAlive"], line["byMinute"][0]["enemiesOnScreen"]);
    }
    EXPECT_FALSE(line["cardsOffered"].empty()) << "the first level-up comes early";
    EXPECT_EQ(line["goldEarned"], line["score"]);
    EXPECT_GT(line["framesPerSecond"].get<double>(), 0);
  }
  // Seeds count up from the base: 7 for the first run, 8 for the second.
  EXPECT_EQ(seeds, (std::set<std::uint64_t>{7, 8}));
  // The report depends on Python and matplotlib being installed. With them, all four plots must
  // exist; without them, the run still succeeds but has to say why there is no report.
  if (fs::exists(out / "report.html")) {
    for (const char* plot : {"survival.png", "levels.png", "crowd.png", "gold.png"}) EXPECT_TRUE(fs::exists(out / plot)) << plot;
  } else {
    std::ifstream log(out.string() + ".log");
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    const std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("no report: it needs python3 with matplotlib"), std::string::npos) << said;
  }
}

}  // namespace
