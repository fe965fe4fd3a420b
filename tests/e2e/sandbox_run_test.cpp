// Runs of the real executable in the sandbox arena with scripted input, read back from the dump.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

// Children of the pool's groups: world copies under "ObjectPool", interface copies under "Canvas".
std::vector<const Json*> PoolGroups(const Json& dump) {
  std::vector<const Json*> groups;
  for (const Json* o : Objects(dump)) {
    const std::string path = (*o)["live"]["path"];
    const std::string name = (*o)["name"];
    const bool pooled = path.starts_with("ObjectPool/") || path.starts_with("Canvas/");
    if (pooled && name.size() > 4 && name.ends_with("Pool") && std::count(path.begin(), path.end(), '/') == 1)
      groups.push_back(o);
  }
  return groups;
}

using Point = std::array<double, 2>;

const Json& ObjectAt(const Json& dump, const std::string& path) {
  for (const Json* o : Objects(dump))
    if ((*o)["live"]["path"] == path) return *o;
  static const Json missing = Json::parse(R"({"live": {"worldPosition": [0, 0]}})");
  ADD_FAILURE() << "no " << path;
  return missing;
}

Point WorldPosition(const Json& object) { return {object["live"]["worldPosition"][0], object["live"]["worldPosition"][1]}; }

// Where to aim at the walking enemy nearest to `from`, leading it by the bullet's flight time;
// none when no enemy is walking.
std::optional<Point> AimAtNearestEnemy(const Json& dump, Point from) {
  constexpr double kBulletSpeed = 14;
  std::optional<Point> aim;
  double nearest = 1e9;
  for (const Json* o : Objects(dump)) {
    if ((*o)["tag"] != "enemy" || (*o)["live"]["activeInHierarchy"] != true) continue;
    const Point at = WorldPosition(*o);
    const double distance = std::hypot(at[0] - from[0], at[1] - from[1]);
    if (distance >= nearest) continue;
    for (const Json& c : (*o)["components"])
      if (c["type"] == "RigidBody" && c["constraints"] != "FreezePosition") {
        const double lead = distance / kBulletSpeed;
        nearest = distance;
        aim = Point{at[0] + c["velocity"][0].get<double>() * lead, at[1] + c["velocity"][1].get<double>() * lead};
      }
  }
  return aim;
}

// A minute of the sandbox fight with the trigger held and the aim on the nearest enemy; at each
// level-up the first card is picked. The input script is built as the run goes: every 0.6 s the
// run so far is replayed (the same seed and input give the same run), and the dump
// says where to aim next, or that the game waits for a card.
Json FightAMinute() {
  constexpr double kSeconds = 60, kAimStep = 0.6;
  const fs::path script = Temporary("sandbox_fight_input");
  std::vector<std::string> events{R"({"at": 0.0, "button": "left", "down": true})"};
  auto write = [&] {
    std::ofstream out(script);
    out << "{\"events\": [\n";
    for (std::size_t i = 0; i < events.size(); ++i) out << events[i] << (i + 1 < events.size() ? ",\n" : "\n");
    out << "]}\n";
  };
  for (double at = kAimStep; at < kSeconds; at += kAimStep) {
    write();
    Json dump = RunSandbox(at, "sandbox_fight_step", " --input '" + script.string() + "'");
    if (dump["dump"]["timeScale"] == 0.0) {
      std::ostringstream pick;
      pick << R"({"at": )" << at << R"(, "key": "1", "down": true}, {"at": )" << at + kAimStep / 2
           << R"(, "key": "1", "down": false})";
      events.push_back(pick.str());
      continue;
    }
    if (std::optional<Point> aim = AimAtNearestEnemy(dump, WorldPosition(ObjectAt(dump, "Ranger/Body")))) {
      std::ostringstream event;
      event << R"({"at": )" << at << R"(, "mouse": [)" << (*aim)[0] << ", " << (*aim)[1] << "]}";
      events.push_back(event.str());
    }
  }
  write();
  return RunSandbox(kSeconds, "sandbox_fight", " --input '" + script.string() + "'");
}

// Enemies come and fall, their orbs level the crystal up, the game never freezes, and every copy
// the pool made is either in play or queued exactly once.
TEST(SandboxRun, AMinuteOfFightingLevelsTheCrystalAndThePoolAccountsForEveryCopy) {
  Json dump = FightAMinute();
  EXPECT_EQ(dump["dump"]["timeScale"], 1.0) << "every level-up's card was picked and the fight went on";
  EXPECT_GT(dump["dump"]["time"].get<double>(), 50.0);
  EXPECT_GT(Component(dump, "炮塔阵", "炮塔槽")["health"].get<int>(), 0) << "the crystal held";

  int copies = 0;
  for (const Json* o : Objects(dump))
    if ((*o)["tag"] == "enemy") ++copies;
  EXPECT_GE(copies, 5) << "enemies were spawned (their copies come back through the pool)";
  EXPECT_GT(Component(dump, "Ranger/Body", "Player")["score"].get<int>(), 20) << "enemies fell and their orbs arrived";
  EXPECT_GE(Component(dump, "炮塔阵", "炮塔槽")["level"].get<int>(), 3) << "the orbs levelled the crystal up";

  const Json& queued = dump["dump"]["sections"]["pool"];
  std::vector<const Json*> groups = PoolGroups(dump);
  EXPECT_GE(groups.size(), 5u) << "enemies, status displays, orbs, numbers and bullets are pooled";
  for (const Json* group : groups) {
    const std::string name = (*group)["name"];
    const std::string key = name.substr(0, name.size() - 4);
    int idle = 0;
    for (const Json& copy : (*group)["children"])
      if (copy["active"] == false) ++idle;
    ASSERT_TRUE(queued.contains(key)) << key;
    EXPECT_EQ(queued[key].get<int>(), idle) << key << ": every idle copy is queued, once";
  }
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
