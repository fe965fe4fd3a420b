// A recording carries the data version it was made with: the same data plays it back, any other
// data refuses it with a message that says so, before anything runs.

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dump_reading.h"
#include "test_folder.h"

namespace {

namespace fs = std::filesystem;

// The exit code of the command, and what it wrote to standard error.
int RunGame(const std::string& arguments, std::string& errors, const fs::path& folder) {
  const fs::path errorFile = folder / "stderr.txt";
  const std::string command = std::string("'") + SHARDKEEP_EXECUTABLE + "' " + arguments + " 2>'" + errorFile.string() + "'";
  const int status = std::system(command.c_str());
  std::ifstream in(errorFile);
  errors.assign(std::istreambuf_iterator<char>(in), {});
  return WEXITSTATUS(status);
}

TEST(ReplayData, ARecordingIsRefusedByOtherDataAndPlaysWithItsOwn) {
  const fs::path folder = e2e::TestFolder() / "replay_data";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path data = fs::path(E2E_DIR).parent_path().parent_path() / "data";
  const fs::path changed = folder / "data";
  fs::copy(data, changed, fs::copy_options::recursive);
  std::ofstream(changed / "templates" / "enemies" / "Slime.json", std::ios::app) << "\n// tuned\n";

  const std::string recording = (folder / "run.json").string();
  std::string errors;
  ASSERT_EQ(RunGame("--headless --scene sandbox --seconds 1 --input '" + std::string(E2E_DIR) +
                    "/sandbox_walk_and_fire.json' --record '" + recording + "'",
                errors, folder),
            0)
      << errors;
  std::ifstream in(recording);
  const e2e::Json recorded = e2e::Json::parse(in);
  ASSERT_TRUE(recorded["dataVersion"].is_string());

  EXPECT_EQ(RunGame("--headless --scene sandbox --seconds 1 --replay '" + recording + "'", errors, folder), 0) << errors;
  EXPECT_EQ(RunGame("--headless --scene sandbox --seconds 1 --data '" + changed.string() + "' --replay '" + recording + "'",
                errors, folder),
            2);
  EXPECT_NE(errors.find("run.json: recorded with data version " + recorded["dataVersion"].get<std::string>() +
                        ", but this game's data is version "),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("plays back only against the data it was made with"), std::string::npos) << errors;
}

}  // namespace

namespace {

// A replay plays under the settings its recording was made with: a recording whose start has
// "move right" rebound to L walks by L exactly as one under the default keys walks by D.
TEST(ReplayData, ARecordingPlaysUnderItsRecordedKeyBindings) {
  const fs::path folder = e2e::TestFolder() / "replay_settings";
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string errors;
  auto replayed = [&](const std::string& name) {
    const fs::path dump = folder / (name + ".dump.json");
    EXPECT_EQ(RunGame("--headless --seconds 2 --replay '" + std::string(E2E_DIR) + "/" + name + ".json' --dump '" +
                          dump.string() + "'",
                      errors, folder),
              0)
        << errors;
    std::ifstream in(dump);
    e2e::Json state = e2e::Json::parse(in);
    state["dump"].erase("store");  // the rebound key is kept there
    return state;
  };
  const e2e::Json rebound = replayed("rebound_walk");
  const e2e::Json plain = replayed("plain_walk");
  ASSERT_NE(e2e::Object(plain, "Ranger/Body"), nullptr);
  EXPECT_GT((*e2e::Object(plain, "Ranger/Body"))["live"]["worldPosition"][0].get<double>(), 1.0) << "the walk went nowhere";
  EXPECT_EQ(rebound, plain);
}


// A replay plays under the Forge its recording was made with, whatever the save it plays beside
// owns: a recorded Forge that the save lacks is there, a Forge the save has and the recording did
// not is not, and the save is left as it was.
TEST(ReplayData, ARecordingPlaysWithTheForgeItWasMadeWith) {
  const fs::path folder = e2e::TestFolder() / "replay_forge";
  fs::remove_all(folder);
  fs::create_directories(folder / "bought");
  fs::create_directories(folder / "empty");
  const std::string bought = R"({"Gold": 100, "Forge.Health": 2})";
  std::ofstream(folder / "bought" / "prefs.json") << bought;
  auto recordingWith = [&](const std::string& name, const std::string& settings) {
    const fs::path file = folder / (name + ".json");
    std::ofstream(file) << R"({"start": {"scene": "game", "seed": "3", "record": true, "settings": )" << settings
                        << R"(}, "events": [{"at": 0.5, "click": "选择/底栏/开始"}]})";
    return file.string();
  };
  auto crystalHealth = [&](const std::string& recording, const std::string& save) {
    const fs::path dump = folder / "dump.json";
    std::string errors;
    EXPECT_EQ(RunGame("--headless --seconds 3 --replay '" + recording + "' --save-dir '" + (folder / save).string() + "' --dump '" +
                          dump.string() + "'",
                      errors, folder),
              0)
        << errors;
    std::ifstream in(dump);
    return e2e::Component(e2e::Json::parse(in), "炮塔阵", "炮塔槽")["health"].get<int>();
  };
  // The Ranger's own crystal health, then five ranks of the Forge's +3 on top.
  const int plain = crystalHealth(recordingWith("plain", "{}"), "empty");
  EXPECT_EQ(crystalHealth(recordingWith("with_forge", R"({"Forge.Health": 5})"), "empty"), plain + 15);
  EXPECT_EQ(crystalHealth(recordingWith("without_forge", "{}"), "bought"), plain) << "the save's Forge is not played";
  std::ifstream in(folder / "bought" / "prefs.json");
  EXPECT_EQ(e2e::Json::parse(in), e2e::Json::parse(bought)) << "the save the replays played beside is as it was";
}

}  // namespace

namespace {

// A recording carries the seed it was played with: a run recorded from the menu replays without
// --seed as the run that was played, a --seed that says otherwise is refused, and a recording
// from before seeds were kept replays with the seed it is given.
TEST(ReplayData, ARecordingReplaysWithItsOwnSeed) {
  const fs::path folder = e2e::TestFolder() / "replay_seed";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const std::string recording = (folder / "run.json").string();
  auto dumpOf = [&](const std::string& arguments) {
    const fs::path dump = folder / "dump.json";
    std::string errors;
    EXPECT_EQ(RunGame("--headless --seconds 25 " + arguments + " --dump '" + dump.string() + "'", errors, folder), 0) << errors;
    std::ifstream in(dump);
    return e2e::Json::parse(in);
  };
  const e2e::Json played = dumpOf("--autoplay --seed 7 --record '" + recording + "'");
  ASSERT_EQ(played["name"], "game") << "the bot left the menu for a run";
  e2e::Json kept;
  {
    std::ifstream in(recording);
    kept = e2e::Json::parse(in);
  }
  EXPECT_EQ(kept["seed"], "7");
  EXPECT_EQ(dumpOf("--replay '" + recording + "'"), played) << "the replay is the run that was played";
  EXPECT_EQ(dumpOf("--seed 7 --replay '" + recording + "'"), played);

  std::string errors;
  EXPECT_EQ(RunGame("--headless --seconds 1 --seed 8 --replay '" + recording + "'", errors, folder), 2);
  EXPECT_NE(errors.find("run.json:"), std::string::npos) << errors;
  EXPECT_NE(errors.find("the recording was played with seed 7, not 8 as --seed asks"), std::string::npos) << errors;

  const std::string older = (folder / "older.json").string();
  kept.erase("seed");
  std::ofstream(older) << kept.dump();
  EXPECT_EQ(dumpOf("--seed 7 --replay '" + older + "'"), played) << "an older recording plays with the seed it is given";

  std::ofstream(older) << R"({"seed": 7, "events": []})";
  EXPECT_EQ(RunGame("--headless --seconds 1 --replay '" + older + "'", errors, folder), 2);
  EXPECT_NE(errors.find("older.json:1: the recording's \"seed\" is a whole number"), std::string::npos) << errors;
}

}  // namespace
