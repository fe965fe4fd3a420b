// The boss fight end to end: a run of the real executable in the bossfight arena, with a copy of
// the shipped data whose boss is weak enough to fall to the first volleys, read back from the dump.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "test_folder.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

const Json* Find(const Json& objects, const std::string& path) {
  for (const Json& o : objects) {
    if (o["live"]["path"] == path) return &o;
    if (o.contains("children"))
      if (const Json* found = Find(o["children"], path)) return found;
  }
  return nullptr;
}

// The shipped data with the bossfight's boss at `health`, to a temporary folder.
fs::path DataWithBossHealth(float health) {
  const fs::path data = e2e::TestFolder() / "data";
  fs::remove_all(data);
  fs::copy(fs::path(E2E_DIR) / "../../data", data, fs::copy_options::recursive);
  const fs::path scene = data / "scenes" / "bossfight.json";
  std::ifstream in(scene);
  Json json = Json::parse(in, nullptr, true, true);
  in.close();
  for (Json& object : json["objects"])
    if (object.value("name", "") == "Boss")
      for (Json& component : object["components"])
        if (component["type"] == "Boss") component["fullHealth"] = health;
  std::ofstream(scene) << json.dump(1);
  return data;
}

TEST(BossfightRun, HeldFireKillsTheBossAndTheWinMenuShows) {
  const fs::path data = DataWithBossHealth(60);
  const fs::path dumpFile = e2e::TestFolder() / "dump.json";
  const std::string command = std::string("'") + SHARDKEEP_EXECUTABLE + "' --headless --scene bossfight --seed 5 --seconds 8" +
                              " --data '" + data.string() + "' --input '" + E2E_DIR + "/bossfight_hold_fire.json'" +
                              " --dump '" + dumpFile.string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(dumpFile);
  const Json dump = Json::parse(in, nullptr, true, true);
  const Json& objects = dump["objects"];

  EXPECT_EQ(Find(objects, "Boss"), nullptr) << "the boss is removed";
  const Json* win = Find(objects, "Canvas/胜利面板");
  ASSERT_NE(win, nullptr);
  EXPECT_TRUE((*win)["live"]["activeInHierarchy"].get<bool>());
  const Json* bossMusic = Find(objects, "音乐/bossbgm");
  ASSERT_NE(bossMusic, nullptr);
  EXPECT_FALSE((*bossMusic)["live"]["playing"].get<bool>());
  const Json* gameMusic = Find(objects, "音乐/游戏bgm");
  ASSERT_NE(gameMusic, nullptr);
  EXPECT_FALSE((*gameMusic)["live"]["playing"].get<bool>()) << "the boss stopped the game music";
  EXPECT_FALSE(Find(objects, "Canvas/Boss血条")->at("live")["activeInHierarchy"].get<bool>());
  const Json* spawner = Find(objects, "Spawners/敌人生成器");
  ASSERT_NE(spawner, nullptr);
  for (const Json& component : (*spawner)["components"]) {
    if (component["type"] == "生成敌人") {
      EXPECT_FALSE(component["enabled"].get<bool>()) << "the boss stopped the regular spawner";
    }
  }
  fs::remove_all(data);
}

// The boss's hit shake trembles only its drawing: with shakes off and on, the same seed and
// input leave the same game (the boss hit, teleporting and summoning all along), apart from the
// settings in the store and the camera.
Json DumpWithShake(int shake, const std::string& name) {
  const fs::path save = e2e::TestFolder() / name;
  fs::remove_all(save);
  fs::create_directories(save);
  std::ofstream(save / "prefs.json") << Json{{"settings.screenShake", shake}}.dump();
  const fs::path dumpFile = save / "dump.json";
  const std::string command = std::string("'") + SHARDKEEP_EXECUTABLE + "' --headless --scene bossfight --seed 3 --seconds 7" +
                              " --save-dir '" + save.string() + "' --input '" + E2E_DIR + "/bossfight_hold_fire.json'" +
                              " --dump '" + dumpFile.string() + "' 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(dumpFile);
  Json dump = Json::parse(in, nullptr, true, true);
  dump["dump"].erase("store");
  Json& objects = dump["objects"];
  for (auto it = objects.begin(); it != objects.end(); ++it)
    if ((*it)["name"] == "Main Camera") {
      objects.erase(it);
      break;
    }
  fs::remove_all(save);
  return dump;
}

TEST(BossfightRun, ShakeOnOrOffTheBossFightPlaysOutTheSame) {
  const Json off = DumpWithShake(0, "shake-off");
  const Json full = DumpWithShake(2, "shake-full");
  const Json* boss = Find(full["objects"], "Boss");
  ASSERT_NE(boss, nullptr);
  for (const Json& component : (*boss)["components"]) {
    if (component["type"] != "Boss") continue;
    EXPECT_LT(component["health"].get<float>(), component["fullHealth"].get<float>()) << "it was hit, so it shook";
  }
  const Json differences = Json::diff(off, full);
  EXPECT_TRUE(differences.empty()) << differences.dump().substr(0, 2000);
}

}  // namespace
