// The daily run from the menu, headless: the day's seed and the first character whatever the
// process's seed or the player's roster, the day's best kept with its recording and replayed to
// the same state, a worse attempt leaving it alone, and a damaged or foreign day file handled on
// the panel without stopping the menu.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "dump_reading.h"
#include "test_folder.h"

namespace {

using e2e::Component;
using e2e::Json;
namespace fs = std::filesystem;

// The attempt's run loads at the end of this frame (daily_attempt.json).
constexpr int kLoadFrame = 90;
constexpr int kAttemptFrames = 1200;

std::string Today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%Y-%m-%d", &local);
  return text;
}

// FNV-1a of the salted date, the seed every build gives the day.
std::uint64_t SeedOf(const std::string& date) {
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char byte : "shardkeep daily " + date) hash = (hash ^ byte) * 1099511628211ull;
  return hash;
}

Json Read(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, true, true);
}

std::string Text(const fs::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The exit code; standard error lands in `errors`.
int RunGame(const std::string& arguments, const fs::path& folder, std::string& errors) {
  const fs::path errorFile = folder / "stderr.txt";
  const std::string command = std::string("'") + SHARDKEEP_EXECUTABLE + "' --headless " + arguments + " 2>'" + errorFile.string() + "'";
  const int status = std::system(command.c_str());
  errors = Text(errorFile);
  return WEXITSTATUS(status);
}

class DailyRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = e2e::TestFolder() / "daily";
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  // A fresh player's folder that owns the Stormcaller too.
  fs::path SaveFolder(const std::string& name) const {
    const fs::path save = folder / name;
    fs::create_directories(save);
    std::ofstream(save / "prefs.json") << "{\"Gold\": 0, \"Stormcaller\": 1}\n";
    return save;
  }
  // Plays `script` from the menu for `frames` frames; the dump is written beside.
  Json Attempt(const fs::path& save, const std::string& script, int seed, int frames = kAttemptFrames) {
    std::string errors;
    const fs::path dump = save / "dump.json";
    EXPECT_EQ(RunGame("--scene menu --seed " + std::to_string(seed) + " --frames " + std::to_string(frames) + " --save-dir '" +
                      save.string() + "' --input '" + E2E_DIR + "/" + script + "' --dump '" + dump.string() + "'",
                  folder, errors),
              0)
        << errors;
    return Read(dump);
  }
  fs::path DayFile(const fs::path& save) const { return save / "daily" / (Today() + ".json"); }

  fs::path folder;
};

TEST_F(DailyRunTest, StartsWithTheDaysSeedAndTheFirstCharacterAndKeepsAReplayableBest) {
  const fs::path first = SaveFolder("first"), second = SaveFolder("second");
  const Json dump = Attempt(first, "daily_attempt.json", 1);
  const Json other = Attempt(second, "daily_attempt.json", 77);
  EXPECT_EQ(dump["objects"], other["objects"]) << "the day's seed, not the process's, makes the run";
  EXPECT_EQ(dump["dump"]["sections"], other["dump"]["sections"]);

  const Json history = Read(first / "history.json");
  ASSERT_EQ(history["runs"].size(), 1u);
  EXPECT_EQ(history["runs"][0]["character"], "Ranger") << "the first character, though the Stormcaller is owned";
  EXPECT_EQ(history["runs"][0]["cause"], "gave up");

  const Json kept = Read(DayFile(first));
  EXPECT_EQ(kept["start"]["scene"], "game");
  EXPECT_EQ(kept["start"]["arguments"]["mode"], "daily");
  EXPECT_EQ(kept["start"]["seed"], std::to_string(SeedOf(Today())));
  EXPECT_EQ(kept["about"]["date"], Today());
  EXPECT_EQ(kept["about"]["seconds"], dump["dump"]["sections"]["stats"]["survivalSeconds"]);
  EXPECT_EQ(kept["about"]["score"], dump["dump"]["sections"]["stats"]["score"]);

  // The kept file is a recording: played from its start, with the player's store as it was, it
  // reaches the attempt's state.
  std::string errors;
  const fs::path replayed = folder / "replayed.json";
  ASSERT_EQ(RunGame("--frames " + std::to_string(kAttemptFrames - kLoadFrame) + " --save-dir '" + SaveFolder("replay").string() +
                    "' --replay '" + DayFile(first).string() + "' --dump '" + replayed.string() + "'",
                folder, errors),
            0)
      << errors;
  const Json replay = Read(replayed);
  EXPECT_EQ(replay["objects"], dump["objects"]);
  EXPECT_EQ(replay["dump"]["sections"], dump["dump"]["sections"]);
}

TEST_F(DailyRunTest, AWorseAttemptLeavesTheDaysBestAlone) {
  const fs::path save = SaveFolder("worse");
  Attempt(save, "daily_attempt.json", 1);
  const std::string best = Text(DayFile(save));
  Attempt(save, "daily_short_attempt.json", 1, 600);
  EXPECT_EQ(Text(DayFile(save)), best);
  EXPECT_EQ(Read(save / "history.json")["runs"].size(), 2u) << "both attempts are runs of the history";
}

// A day file that is not an attempt is moved aside with one logged line and the panel offers a
// fresh day; one recorded with other data is refused on the panel.
TEST_F(DailyRunTest, ADamagedOrForeignDayFileIsHandledOnThePanel) {
  const fs::path save = SaveFolder("damaged");
  fs::create_directories(DayFile(save).parent_path());
  std::ofstream(DayFile(save)) << "{\"events\": [";
  std::string errors;
  const fs::path dump = save / "dump.json";
  const std::string panel = "--scene menu --frames 120 --save-dir '" + save.string() + "' --input '" + E2E_DIR +
                            "/daily_panel.json' --dump '" + dump.string() + "'";
  ASSERT_EQ(RunGame(panel, folder, errors), 0) << errors;
  EXPECT_NE(errors.find("is damaged (not valid JSON); moved it to "), std::string::npos) << errors;
  EXPECT_FALSE(fs::exists(DayFile(save)));
  bool aside = false;
  for (const auto& entry : fs::directory_iterator(DayFile(save).parent_path()))
    aside = aside || entry.path().filename().string().starts_with(Today() + ".json.damaged-");
  EXPECT_TRUE(aside);
  EXPECT_EQ(Component(Read(dump), "Canvas/每日面板/Best", "TextLabel")["text"], "No attempt yet today");

  Attempt(save, "daily_short_attempt.json", 1, 600);
  Json kept = Read(DayFile(save));
  kept["dataVersion"] = "0000000000000000";
  std::ofstream(DayFile(save)) << kept.dump();
  ASSERT_EQ(RunGame(panel, folder, errors), 0) << errors;
  EXPECT_EQ(Component(Read(dump), "Canvas/每日面板/Message", "TextLabel")["text"],
            "The best run was recorded with other game data and cannot be played back.");
  EXPECT_NE(errors.find("was recorded with other game data"), std::string::npos) << errors;
}

}  // namespace
