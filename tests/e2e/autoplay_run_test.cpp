// Whole runs played by the bot through the real executable: from the menu to the end of the
// run, the same seed giving the same run, and a recording of it replaying exactly.

#include <gtest/gtest.h>

#include <sys/wait.h>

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

// Each test runs the executable as a separate process and judges it only by its exit code and the
// JSON files it leaves in `folder`.
class AutoplayRun : public ::testing::Test {
 protected:
  fs::path folder = e2e::TestFolder() / "autoplay";
  AutoplayRun() { fs::create_directories(folder); }

  // Runs the game headless with `arguments`; returns the exit code.
  static int Run(const std::string& arguments) {
    const std::string command = std::string("'") + SHARDKEEP_EXECUTABLE + "' --headless " + arguments + " 2>/dev/null";
    // `system` returns a wait status, from which the exit code has to be taken.
    return WEXITSTATUS(std::system(command.c_str()));
  }
  static Json Read(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
  }
  // Quoted for the shell, so a path with spaces stays one argument. `Read` takes the bare path
  // instead.
  std::string In(const std::string& name) const { return "'" + (folder / name).string() + "'"; }
};

TEST_F(AutoplayRun, FromTheMenuTheBotPlaysTheRunToItsEndAndTheSameSeedPlaysItAgain) {
  ASSERT_EQ(Run("--autoplay --seed 1 --scene menu --dump " + In("a.json") + " --report " + In("a-report.json")), 0);
  const Json dump = Read(folder / "a.json");
  const Json report = Read(folder / "a-report.json");
  EXPECT_EQ(dump["name"], "game") << "Play led to the game scene";
  EXPECT_TRUE(Component(dump, "选择", "选择人物")["isHide"]) << "the run started";
  const Json& stats = report["sections"]["stats"];
  const bool won = stats["ending"] == "boss defeated";
  EXPECT_TRUE(won || Component(dump, "炮塔阵", "炮塔槽")["isOver"].get<bool>()) << "and it ran to the run's end, won or lost";
  EXPECT_GT(stats["kills"].get<int>(), 50);
  EXPECT_GT(stats["crystalLevel"].get<int>(), 5);
  EXPECT_FALSE(stats["cards"].empty());
  EXPECT_LT(report["frames"].get<int>(), 20 * 60 * 60) << "the run ended before the frame cap";

  ASSERT_EQ(Run("--autoplay --seed 1 --scene menu --dump " + In("b.json")), 0);
  EXPECT_EQ(Read(folder / "b.json"), dump) << "the same seed, the same run";
}

TEST_F(AutoplayRun, ALockedCharacterPlaysOnTrialAndItsRecordingReplaysTheSameRun) {
  // Shared by the played and the replayed run, so seed, scene and length cannot drift apart.
  const std::string run = "--seed 3 --scene game --seconds 60 ";
  ASSERT_EQ(Run(run + "--autoplay=elements --character Frostwarden --save-dir " + In("save") + " --record " +
                In("run.json") + " --dump " + In("played.json")),
            0);
  const Json played = Read(folder / "played.json");
  EXPECT_TRUE(Component(played, "Frostwarden(Clone)/Gun", "Gun")["enabled"]) << "the Frostwarden plays";
  // The store must have no entry for the character, which shows that playing on trial did not
  // unlock it.
  EXPECT_FALSE(played["dump"]["store"].contains("Frostwarden")) << "without being bought";
  EXPECT_EQ(Read(folder / "run.json")["trialCharacter"], "Frostwarden");

  // Neither the bot nor the character is named here: both have to come from the recording. The
  // separate save folder keeps anything the first run stored from influencing the replay.
  ASSERT_EQ(Run(run + "--save-dir " + In("save2") + " --replay " + In("run.json") + " --dump " + In("replayed.json")), 0);
  Json replayed = Read(folder / "replayed.json");
  EXPECT_EQ(replayed, played);
}

}  // namespace

namespace {

// --heat and --endless: the bot's run plays the rungs (at the top Heat, with every rung, each draw
// deals two cards), the recording carries them and replays the same run, and a run at Heat 0
// deals three.
TEST_F(AutoplayRun, TheBotPlaysAnyHeatAndItsRecordingReplaysAtThatHeat) {
  const std::string run = "--seed 2 --scene game --seconds 90 --autoplay --character Ranger ";
  ASSERT_EQ(Run(run + "--heat 10 --endless --record " + In("heat.json") + " --report " + In("heat-report.json") +
                " --dump " + In("heat-played.json")),
            0);
  const Json report = Read(folder / "heat-report.json");
  const Json& offers = report["sections"]["stats"]["cardsOffered"];
  ASSERT_FALSE(offers.empty());
  for (const Json& offer : offers) EXPECT_EQ(offer["cards"].size(), 2u) << offer.dump();
  const Json played = Read(folder / "heat-played.json");
  EXPECT_EQ(Component(played, "HeatLadder", "EndlessRun")["bossesFallen"], 0);
  const Json recording = Read(folder / "heat.json");
  EXPECT_EQ(recording["start"]["arguments"]["heat"], "10");
  EXPECT_EQ(recording["start"]["arguments"]["endless"], "1");

  // The bot's run stops when the crystal breaks; the replay plays the same frames. A watched replay
  // sets no records, so the played run's records are set aside before the two are compared.
  const std::string frames = std::to_string(played["dump"]["frame"].get<std::int64_t>());
  ASSERT_EQ(Run("--seed 2 --frames " + frames + " --replay " + In("heat.json") + " --dump " + In("heat-replayed.json")), 0);
  Json playedWithoutRecords = played;
  Json& store = playedWithoutRecords["dump"]["store"];
  for (const char* key : {"EndlessBest.Ranger", "HeatBest.Ranger", "HeatUnlocked"}) store.erase(key);
  EXPECT_EQ(Read(folder / "heat-replayed.json"), playedWithoutRecords);

  ASSERT_EQ(Run(run + "--report " + In("plain-report.json")), 0);
  const Json plain = Read(folder / "plain-report.json");
  for (const Json& offer : plain["sections"]["stats"]["cardsOffered"]) EXPECT_EQ(offer["cards"].size(), 3u) << offer.dump();
}

}  // namespace
