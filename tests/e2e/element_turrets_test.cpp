// The element turrets on the sandbox's build slots, in a copy of the shipped data: each deals
// its element (halos, black holes, strikes, burning) in the first minute, which the run's report
// counts by damage source. The gun stays silent (no input), so every element's damage is its
// turret's.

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

struct ElementTurret {
  const char* turret;
  const char* source;  // its element's damage source in the report
};

constexpr ElementTurret kElementTurrets[] = {
    {"TurretHalo", "halo"},
    {"TurretVoid", "blackHole"},
    {"TurretTesla", "thunder"},
    {"TurretFlame", "burning"},
};

Json Read(const fs::path& file) {
  std::ifstream in(file);
  return Json::parse(in, nullptr, true, true);
}

// One turret of the table on each of the first slots of the crystal's base.
void PlaceTurrets(const fs::path& scene) {
  Json sandbox = Read(scene);
  Json& objects = sandbox["objects"];
  const Json* base = nullptr;
  for (const Json& object : objects)
    if (object.value("name", "") == "炮塔阵") base = &object;
  ASSERT_NE(base, nullptr) << "no crystal base in " << scene;
  const Json& slots = (*base)["children"];
  ASSERT_GE(slots.size(), std::size(kElementTurrets));
  Json turrets = Json::array();
  for (std::size_t i = 0; i < std::size(kElementTurrets); ++i) {
    const Json& at = slots[i]["position"];
    turrets.push_back({{"template", kElementTurrets[i].turret},
                       {"position", {(*base)["position"][0].get<double>() + at[0].get<double>(),
                                     (*base)["position"][1].get<double>() + at[1].get<double>()}}});
  }
  objects.insert(objects.end(), turrets.begin(), turrets.end());
  std::ofstream(scene) << sandbox.dump(1);
}

TEST(ElementTurrets, EachElementTurretDealsItsElementInTheFirstMinute) {
  const fs::path folder = e2e::TestFolder();
  const fs::path data = folder / "data";
  fs::remove_all(data);
  fs::copy(SHARDKEEP_DATA, data, fs::copy_options::recursive);
  PlaceTurrets(data / "scenes/sandbox.json");
  fs::create_directories(folder / "save");
  const fs::path report = folder / "report.json";
  const std::string command = std::string("'") + SHARDKEEP_EXECUTABLE +
                              "' --headless --scene sandbox --seed 1 --seconds 60 --data '" + data.string() +
                              "' --save-dir '" + (folder / "save").string() + "' --report '" + report.string() +
                              "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const Json figures = Read(report);
  const Json& bySource = figures["sections"]["stats"]["damageBySource"];
  ASSERT_TRUE(bySource.is_object());
  EXPECT_EQ(bySource["bullets"], 0.0) << "the gun never fired";
  for (const ElementTurret& element : kElementTurrets)
    EXPECT_GT(bySource[element.source].get<double>(), 0) << element.turret << " dealt no " << element.source;
}

}  // namespace
