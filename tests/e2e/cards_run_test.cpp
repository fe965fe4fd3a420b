// A short run through two level-ups with scripted card picks, on a copy of the shipped data with
// the "cards" arena added, read back from the dump.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "test_folder.h"

namespace {

using Json = nlohmann::json;
namespace fs = std::filesystem;

void Collect(const Json& objects, std::vector<const Json*>& all) {
  for (const Json& o : objects) {
    all.push_back(&o);
    if (o.contains("children")) Collect(o["children"], all);
  }
}

// The component of `type` on the first object whose path is `path`, with the object.
std::pair<const Json*, const Json*> Find(const Json& dump, const std::string& path, const std::string& type) {
  std::vector<const Json*> all;
  Collect(dump["objects"], all);
  for (const Json* o : all)
    if ((*o)["live"]["path"] == path)
      for (const Json& c : (*o)["components"])
        if (c["type"] == type) return {o, &c};
  ADD_FAILURE() << "no " << type << " on " << path;
  static const Json missing = Json::object();
  return {&missing, &missing};
}

Json RunCards() {
  const fs::path data = e2e::TestFolder() / "data";
  fs::remove_all(data);
  fs::copy(SHARDKEEP_DATA, data, fs::copy_options::recursive);
  fs::copy_file(fs::path(E2E_DIR) / "cards/cards.json", data / "scenes/cards.json");
  const fs::path dump = e2e::TestFolder() / "dump.json";
  const std::string command = std::string("'") + SHARDKEEP_EXECUTABLE + "' --headless --scene cards --seed 3 --seconds 8 --data '" +
                              data.string() + "' --input '" + E2E_DIR + "/cards/picks.json' --dump '" + dump.string() +
                              "' 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::ifstream in(dump);
  return Json::parse(in, nullptr, true, true);
}

TEST(CardsRun, PickedCardsChangeTheGunAndTheBuiltTurretStandsOnSlotZeroAndFires) {
  const Json dump = RunCards();
  EXPECT_EQ(dump["dump"]["timeScale"], 1.0) << "the game runs again after the second pick";
  EXPECT_EQ((*Find(dump, "炮塔阵", "炮塔槽").second)["level"], 3);
  EXPECT_EQ((*Find(dump, "炮塔阵", "炮塔槽").second)["buildNum"], 1);

  const auto [turretObject, turret] = Find(dump, "TurretGatling(Clone)", "炮塔");
  const Json& at = (*turretObject)["live"]["worldPosition"];
  EXPECT_NEAR(at[0].get<double>(), 2.6, 0.2) << "slot 0, up to the recoil";
  EXPECT_NEAR(at[1].get<double>(), 0.4, 0.2);
  const int turretLevel = (*turret)["level"];
  EXPECT_GT((*turret)["exp"].get<double>() + turretLevel - 1, 0) << "it fired at the dummy";
  EXPECT_TRUE(dump["dump"]["sections"]["pool"].contains("TurretBullet"));

  // Gatling: +5% fire rate, and +1.5% at each of the turret's level-ups; heavy rounds: +35%
  // damage, +15% bullet size, 10% slower fire.
  const Json& gun = *Find(dump, "Ranger/Gun", "Gun").second;
  float shootCD = 0.35f * (1 / (0.05f + 1));
  for (int level = 1; level < turretLevel; ++level) shootCD *= 1 / (0.015f + 1);
  shootCD *= 1 / (-0.1f + 1);
  EXPECT_NEAR(gun["shootCD"].get<double>(), shootCD, 1e-6);
  EXPECT_NEAR(gun["damage"].get<double>(), 13.5, 1e-5);
  EXPECT_NEAR(gun["bulletScale"].get<double>(), 1.15, 1e-6);
  EXPECT_EQ(gun["multiBulletNum"], 1) << "the split shot was not picked";
}

}  // namespace
