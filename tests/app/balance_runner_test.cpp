// The balance runner with a stand-in for the game: every run gets its line, whatever its process
// did — finished, crashed, failed or hung — and the runs get the arguments of their seed.

#include "app/balance_runner.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "app/exit_code.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The seed decides how the fake ends: 1 and 5 finish, 2 crashes, 3 exits with code 4 and 4 hangs
// until the timeout. Two policies with five seeds each make the ten lines.
TEST(BalanceRunner, EveryRunGetsALineThatSaysHowItEnded) {
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path out = fs::temp_directory_path() / ("balance_runner_test_" + std::to_string(::getpid()));
  fs::remove_all(out);
  BalanceOptions options;
  options.runs = 5;
  options.policies = {"damage", "first"};
  options.jobs = 3;
  // Long enough for the fake's finished runs on a loaded machine; its hung runs wait it out.
  options.timeout = 10;
  options.out = out;
  options.report = false;
  BalanceRunner runner(options, FAKE_SHARDKEEP, "/data/here", {"Ranger"}, {});
  EXPECT_EQ(runner.Run(), kExitFailed) << "runs that crashed, failed or hung fail the whole";

  // Looked up by policy and seed, because three jobs at once may write their lines in any order.
  std::map<std::pair<std::string, std::uint64_t>, engine::Json> lines;
  std::ifstream in(out / BalanceRunner::kLinesFile);
  for (std::string text; std::getline(in, text);) {
    engine::Json line = engine::Json::parse(text);
    lines[{line["policy"].get<std::string>(), line["seed"].get<std::uint64_t>()}] = line;
  }
  ASSERT_EQ(lines.size(), 10u) << "one line per run, none twice";
  // Indexing the map would add an empty entry for an absent pair, so the count is asserted before
  // the first lookup.
  auto lineOf = [&](const std::string& policy, std::uint64_t seed) -> const engine::Json& {
    return lines[std::make_pair(policy, seed)];
  };
  for (const std::string policy : {"damage", "first"}) {
    SCOPED_TRACE(policy);
    const engine::Json& finished = lineOf(policy, 1);
    EXPECT_EQ(finished["status"], "finished");
    EXPECT_EQ(finished["ending"], "frame cap") << "neither end reached";
    EXPECT_EQ(finished["survivalSeconds"], 11);
    EXPECT_EQ(finished["goldEarned"], 7);
    EXPECT_EQ(finished["turretsBuilt"], 1);
    EXPECT_EQ(finished["framesPerSecond"], 1200);
    EXPECT_EQ(lineOf(policy, 2)["status"], "crashed");
    EXPECT_EQ(lineOf(policy, 2)["signal"], "SIGSEGV");
    EXPECT_EQ(lineOf(policy, 3)["status"], "failed");
    EXPECT_EQ(lineOf(policy, 3)["exitCode"], 4);
    EXPECT_EQ(lineOf(policy, 4)["status"], "timed out");
    EXPECT_EQ(lineOf(policy, 5)["status"], "finished");
  }

  // The log's name joins character, policy, skill and seed. The options above set no skill, so 0.5
  // here and in the arguments is the default.
  std::ifstream log(out / "logs" / "Ranger-first-0.5-5.log");
  std::stringstream arguments;
  arguments << log.rdbuf();
  for (const char* expected : {"--headless", "--autoplay=first", "--character Ranger", "--seed 5", "--autoplay-skill 0.5",
                               "--data /data/here"})
    EXPECT_NE(arguments.str().find(expected), std::string::npos) << expected << " in " << arguments.str();
  fs::remove_all(out);
}

// Two characters, two policies and two seeds make 8 runs. The seed changes fastest and the
// character slowest: entry 3 is Ranger, turrets, seed 11, and the Pyro runs fill the second half.
TEST(BalanceRunner, PlansEverySeedOfEveryCharacterAndPolicy) {
  BalanceOptions options;
  options.runs = 2;
  options.seedBase = 10;
  options.policies = {"damage", "turrets"};
  const std::vector<PlannedRun> plan = BalanceRunner::Plan(options, {"Ranger", "Pyro"});
  ASSERT_EQ(plan.size(), 8u);
  EXPECT_EQ(plan[0].character, "Ranger");
  EXPECT_EQ(plan[0].seed, 10u);
  EXPECT_EQ(plan[3].policy, "turrets");
  EXPECT_EQ(plan[3].seed, 11u);
  EXPECT_EQ(plan[7].character, "Pyro");
  for (std::size_t i = 0; i < plan.size(); ++i) EXPECT_EQ(plan[i].index, static_cast<std::int64_t>(i));
}

// The seeds run within each skill level, so entries 0 and 1 play at 0.25 and entries 2 and 3 at
// 0.75. Entries 0 and 2 then differ in skill alone, which makes their results comparable.
TEST(BalanceRunner, ComparesSkillLevelsSeedBySeed) {
  BalanceOptions options;
  options.runs = 2;
  options.skills = {0.25f, 0.75f};
  const std::vector<PlannedRun> plan = BalanceRunner::Plan(options, {"Ranger"});
  ASSERT_EQ(plan.size(), 4u);
  EXPECT_EQ(plan[0].skill, 0.25f);
  EXPECT_EQ(plan[1].skill, 0.25f);
  EXPECT_EQ(plan[2].skill, 0.75f);
  EXPECT_EQ(plan[2].seed, plan[0].seed) << "each level plays the same seeds";
  const std::vector<std::string> arguments = BalanceRunner(options, "shardkeep", "data", {"Ranger"}, {}).ArgumentsFor(plan[2]);
  // The option and its value are separate arguments, so the value is the element after the name.
  const auto skill = std::find(arguments.begin(), arguments.end(), "--autoplay-skill");
  ASSERT_NE(skill, arguments.end());
  EXPECT_EQ(*std::next(skill), "0.75");
}

// Skill levels and Heat levels cross: each pair is played, its child is told both, and no two runs
// share a report file (one would overwrite the other's figures).
TEST(BalanceRunner, EverySkillLevelPlaysEveryHeatUnderItsOwnReport) {
  BalanceOptions options;
  options.runs = 1;
  options.skills = {0.5f, 1.0f};
  options.heats = {0, 3};
  const std::vector<PlannedRun> plan = BalanceRunner::Plan(options, {"Ranger"});
  ASSERT_EQ(plan.size(), 4u);
  const BalanceRunner runner(options, "shardkeep", "data", {"Ranger"}, {});
  // Sets drop duplicates, so four entries from four runs prove that no pair and no report path
  // repeats.
  std::set<std::pair<float, int>> pairs;
  std::set<std::string> reports;
  for (const PlannedRun& run : plan) {
    pairs.insert({run.skill, run.heat});
    const std::vector<std::string> arguments = runner.ArgumentsFor(run);
    // An option that is not passed reads as "(none)", so its absence can be compared like a value.
    const auto after = [&](const char* option) {
      const auto at = std::find(arguments.begin(), arguments.end(), option);
      return at == arguments.end() ? std::string("(none)") : *std::next(at);
    };
    // A whole number is written without decimals: 1.0 becomes "1".
    EXPECT_EQ(after("--autoplay-skill"), run.skill == 1.0f ? "1" : "0.5");
    // Heat 0 is expressed by leaving the option out, not by passing "0".
    EXPECT_EQ(after("--heat"), run.heat == 3 ? "3" : "(none)");
    // Runs without a report option would all add "(none)" and leave fewer than four entries, so
    // the count below covers that case too.
    reports.insert(after("--report"));
  }
  EXPECT_EQ(pairs.size(), 4u);
  EXPECT_EQ(reports.size(), 4u);
}

}  // namespace
}  // namespace app
