// Runs of the real executable in the sandbox arena with scripted input, read back from the dump.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "dump_reading.h"
#include "test_folder.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

fs::path Temporary(const std::string& name) { return e2e::TestFolder() / (name + ".json"); }

// Runs shardkeep headless in the sandbox for `seconds` with further options; returns the dump.
Json RunSandbox(double seconds, const std::string& dumpName, const std::string& options) {
  fs::path dump = Temporary(dumpName);
  std::string command = std::string("'") + SHARDKEEP_EXECUTABLE + "' --headless --scene sandbox --seed 3 --seconds " +
                        std::to_string(seconds) + " " + options + " --dump '" + dump.string() + "' 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(dump);
  return Json::parse(in, nullptr, true, true);
}

std::string Script(const std::string& name) { return std::string(" --input '") + E2E_DIR + "/" + name + "'"; }

// The hold-fire script.
Json RunSandbox(double seconds, const std::string& dumpName) {
  return RunSandbox(seconds, dumpName, Script("sandbox_hold_fire.json"));
}

using e2e::Component;
using e2e::Objects;

TEST(SandboxRun, HoldingFireEmptiesTheClipOneVolleyAtATime) {
  // Volleys at frames 6, 27, 48, 69, 90 and 111 (a cooldown of 0.35 s is 21 frames).
  Json dump = RunSandbox(2.0, "sandbox_2s");
  EXPECT_EQ(Component(dump, "Ranger/Gun", "Gun")["bulletNum"], 4);
  EXPECT_EQ(Component(dump, "Canvas/操作面板/子弹显示", "TextLabel")["text"], "4");
  EXPECT_EQ(RunSandbox(2.0, "sandbox_2s_again"), dump) << "the same seed and input give the same run";
}

TEST(SandboxRun, AnEmptyClipReloadsAndEveryBulletGoesBackToThePool) {
  Json dump = RunSandbox(6.0, "sandbox_6s");
  EXPECT_EQ(Component(dump, "Ranger/Gun", "Gun")["bulletNum"], 10) << "the reload refilled the clip";
  EXPECT_EQ(Component(dump, "Canvas/操作面板/装弹条", "PanelAlpha")["alpha"], 0.0) << "the reload bar faded out";

  int bullets = 0, flying = 0;
  for (const Json* o : Objects(dump))
    if ((*o)["name"] == "Bullet(Clone)") {
      ++bullets;
      if ((*o)["live"]["activeInHierarchy"] == true) ++flying;
    }
  EXPECT_GT(bullets, 0);
  EXPECT_EQ(flying, 0) << "two seconds after the last volley nothing is in the air";
  EXPECT_EQ(dump["dump"]["sections"]["pool"]["Bullet"], bullets) << "each copy is queued once";
}

// A recording of a run's input, replayed, gives the same run.
TEST(SandboxRun, ARecordedRunReplaysExactly) {
  fs::path recording = Temporary("sandbox_recording");
  Json played = RunSandbox(3.0, "sandbox_played", Script("sandbox_walk_and_fire.json") + " --record '" + recording.string() + "'");
  Json replayed = RunSandbox(3.0, "sandbox_replayed", " --replay '" + recording.string() + "'");
  EXPECT_LT(Component(played, "Ranger/Gun", "Gun")["bulletNum"], 10) << "the script fired";
  EXPECT_EQ(replayed, played);
}

}  // namespace
