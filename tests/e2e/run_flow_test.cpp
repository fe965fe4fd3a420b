// A whole run from the menu, played headless by scripted clicks, checked in the dump and the
// store after each step: the script is replayed for longer and longer from the same saved
// progress, so each run is the prefix of the next.

#include <gtest/gtest.h>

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

constexpr int kStartingGold = 40000;

// Gold as the labels show it: thousands grouped ("25,500").
std::string GoldText(int amount) {
  std::string digits = std::to_string(amount);
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return digits;
}

class RunFlow : public ::testing::Test {
 protected:
  // A fresh save folder with the player's progress before the run: 40,000 gold, nothing bought.
  fs::path FreshSave(const std::string& name) {
    fs::path folder = e2e::TestFolder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "prefs.json") << "{\"Gold\": " << kStartingGold << "}\n";
    return folder;
  }
  // Runs the script (none when empty) from the menu (or `scene`) for `seconds` with the save
  // folder; returns the dump.
  Json Play(double seconds, const fs::path& save, const std::string& script = "run_flow.json",
            const std::string& scene = "menu") {
    fs::path dump = save / "dump.json";
    std::string command = std::string("'") + SHARDKEEP_EXECUTABLE + "' --headless --scene " + scene + " --seed 5 --seconds " +
                          std::to_string(seconds) + " --save-dir '" + save.string() + "'" +
                          (script.empty() ? std::string() : std::string(" --input '") + E2E_DIR + "/" + script + "'") +
                          " --dump '" + dump.string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(dump);
    return Json::parse(in, nullptr, true, true);
  }
  static Json Store(const fs::path& save) {
    std::ifstream in(save / "prefs.json");
    return Json::parse(in);
  }
  // The runs in the history beside the store (none without the file).
  static Json HistoryRuns(const fs::path& save) {
    std::ifstream in(save / "history.json");
    if (!in) return Json::array();
    return Json::parse(in, nullptr, true, true)["runs"];
  }
  static bool Shows(const Json& dump, const std::string& path) {
    const Json* object = e2e::Object(dump, path);
    return object && (*object)["live"]["activeInHierarchy"].get<bool>();
  }
  static std::string CharacterOnDisplay(const Json& dump) {
    for (const Json* o : e2e::Objects(dump))
      for (const Json& c : (*o)["components"])
        if (c["type"] == "Player") {
          std::string path = (*o)["live"]["path"];
          return path.substr(0, path.find('/'));
        }
    return "";
  }
};

TEST_F(RunFlow, MenuToSelectionPurchaseRunPauseGiveUpAndBackToTheMenu) {
  fs::path save = FreshSave("steps");

  Json selection = Play(0.9, save);
  EXPECT_EQ(selection["name"], "game") << "Play leads to the game scene";
  EXPECT_EQ(Component(selection, "Main Camera", "Camera")["orthographicSize"], 2.5);
  EXPECT_EQ(Component(selection, "选择/金币/Value", "TextLabel")["text"], GoldText(kStartingGold));
  // The price is the one the selection shows on the Stormcaller's lock.
  const int stormcallerPrice = std::stoi(Component(selection, "选择/角色列表/Stormcaller/锁/Price", "TextLabel")["text"].get<std::string>());
  ASSERT_LE(stormcallerPrice, kStartingGold) << "the starting gold buys the Stormcaller";

  save = FreshSave("steps");
  Json bought = Play(1.7, save);
  EXPECT_EQ(CharacterOnDisplay(bought), "Stormcaller(Clone)");
  EXPECT_EQ(Store(save)["Gold"], kStartingGold - stormcallerPrice);
  EXPECT_EQ(Store(save)["Stormcaller"], 1);
  EXPECT_EQ(Component(bought, "选择/金币/Value", "TextLabel")["text"], GoldText(kStartingGold - stormcallerPrice));

  save = FreshSave("steps");
  Json running = Play(31.9, save);
  EXPECT_EQ(Component(running, "Main Camera", "Camera")["orthographicSize"], 5.4);
  EXPECT_TRUE(Component(running, "选择", "选择人物")["isHide"]);
  EXPECT_NEAR(Component(running, "Main Camera", "计时器")["timer"].get<double>(), 29.9, 0.05) << "30 s of play";
  EXPECT_TRUE(e2e::Object(running, "Spawners")->at("active").get<bool>());
  EXPECT_TRUE(Component(running, "Stormcaller(Clone)/Gun", "Gun")["enabled"]);
  EXPECT_EQ(running["dump"]["timeScale"], 1.0);

  save = FreshSave("steps");
  Json paused = Play(32.8, save);
  EXPECT_EQ(paused["dump"]["timeScale"], 0.0) << "Escape opened the pause panel";
  EXPECT_GT(Component(paused, "Canvas/暂停面板", "PanelAlpha")["alpha"].get<double>(), 0.5);

  save = FreshSave("steps");
  Json over = Play(37.5, save);
  const Json& base = Component(over, "炮塔阵", "炮塔槽");
  EXPECT_TRUE(base["isOver"]);
  EXPECT_EQ(base["health"], 0) << "giving up sets 0, and a broken crystal takes no more hits";
  const int score = Component(over, "Stormcaller(Clone)/Body", "Player")["score"];
  EXPECT_EQ(Store(save)["Gold"], kStartingGold - stormcallerPrice + score);
  EXPECT_TRUE(Component(over, "Canvas/结束面板", "PanelAlpha")["takesPointer"]);
  EXPECT_LT(over["dump"]["timeScale"].get<double>(), 0.5) << "the end-of-run slow-down";

  save = FreshSave("steps");
  Json menu = Play(39, save);
  EXPECT_EQ(menu["name"], "menu");
  EXPECT_EQ(menu["dump"]["timeScale"], 1.0) << "the menu runs at normal speed again";
  EXPECT_EQ(Store(save)["Gold"], kStartingGold - stormcallerPrice + score);
  EXPECT_EQ(Component(menu, "Canvas/金币/Value", "GoldLabel")["type"], "GoldLabel");
  EXPECT_EQ(Component(menu, "Canvas/金币/Value", "TextLabel")["text"], GoldText(kStartingGold - stormcallerPrice + score));

  // The game started again later: the bought character is owned, read from the store on disk.
  fs::path later = save / "later.json";
  std::string command = std::string("'") + SHARDKEEP_EXECUTABLE + "' --headless --scene game --frames 3 --save-dir '" +
                        save.string() + "' --dump '" + later.string() + "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(later);
  Json restarted = Json::parse(in, nullptr, true, true);
  EXPECT_TRUE(Component(restarted, "选择/角色列表/Stormcaller/按钮", "职业按钮")["isHave"]);
  EXPECT_FALSE(e2e::Object(restarted, "选择/角色列表/Stormcaller/锁")->at("active").get<bool>());
}

TEST_F(RunFlow, PlayAgainAfterTheSlowDownStartsANewRunAtNormalSpeed) {
  Json again = Play(8.5, FreshSave("again"), "run_again.json");
  EXPECT_EQ(again["name"], "game");
  EXPECT_EQ(again["dump"]["timeScale"], 1.0);
  EXPECT_FALSE(Component(again, "炮塔阵", "炮塔槽")["isOver"]) << "a new run";
  EXPECT_EQ(Component(again, "Main Camera", "Camera")["orthographicSize"], 2.5);

  // The same script played 2.5 s longer: the camera has gone from the selection's size of 2.5 to
  // the 5.4 of a run.
  Json started = Play(11, FreshSave("again"), "run_again.json");
  EXPECT_EQ(Component(started, "Main Camera", "Camera")["orthographicSize"], 5.4) << "the zoom-out runs";
}

// Menu from the pause panel asks first, and Escape takes the question back; leaving pays nothing
// and records nothing.
TEST_F(RunFlow, MenuFromThePauseAsksFirstAndLeavesWithoutPayOrRecord) {
  Json asked = Play(6.3, FreshSave("leave"), "leave_by_keys.json");
  EXPECT_TRUE(Shows(asked, "Canvas/暂停面板/菜单确认")) << "Enter on Menu asks";
  EXPECT_EQ(asked["name"], "game");
  Json kept = Play(7.2, FreshSave("leave"), "leave_by_keys.json");
  EXPECT_FALSE(Shows(kept, "Canvas/暂停面板/菜单确认")) << "Escape takes the question back";
  EXPECT_TRUE(Component(kept, "Canvas/暂停面板", "PanelAlpha")["takesPointer"]) << "to the pause panel";
  EXPECT_EQ(kept["name"], "game");

  fs::path save = FreshSave("leave");
  Json left = Play(10.5, save, "leave_by_keys.json");
  EXPECT_EQ(left["name"], "menu");
  EXPECT_EQ(Store(save)["Gold"], kStartingGold);
  EXPECT_TRUE(HistoryRuns(save).empty());
}

// Give up by the gamepad asks first, then ends the run, pays and records it; the focus lost over
// the game-over panel opens no pause panel.
TEST_F(RunFlow, GiveUpByThePadAsksFirstThenPaysAndRecordsAndTheEndIsNeverPaused) {
  Json asked = Play(6.3, FreshSave("pad"), "give_up_by_pad.json");
  EXPECT_TRUE(Shows(asked, "Canvas/暂停面板/放弃确认"));
  EXPECT_FALSE(Component(asked, "炮塔阵", "炮塔槽")["isOver"]);

  fs::path save = FreshSave("pad");
  Json over = Play(9.5, save, "give_up_by_pad.json");
  EXPECT_TRUE(Component(over, "炮塔阵", "炮塔槽")["isOver"]);
  ASSERT_EQ(HistoryRuns(save).size(), 1u);
  EXPECT_EQ(HistoryRuns(save)[0]["cause"], "gave up");
  const int score = HistoryRuns(save)[0]["score"];
  EXPECT_EQ(Store(save)["Gold"], kStartingGold + score);
  EXPECT_FALSE(Component(over, "Canvas/暂停面板", "PanelAlpha")["takesPointer"]) << "no pause over the game-over panel";
  EXPECT_EQ(Component(over, "Canvas/暂停面板", "PanelAlpha")["alpha"], 0);
}

// The sandbox, the boss fight and the late game are practice: a run there pays no gold and stays
// out of the history.
TEST_F(RunFlow, PracticeArenasNeverPayNorRecord) {
  for (const std::string scene : {"sandbox", "bossfight", "lategame"}) {
    SCOPED_TRACE(scene);
    fs::path save = FreshSave("practice");
    Json over = Play(4, save, "practice_give_up.json", scene);
    ASSERT_TRUE(Component(over, "炮塔阵", "炮塔槽")["isOver"]) << "given up";
    EXPECT_EQ(Store(save)["Gold"], kStartingGold);
    EXPECT_TRUE(HistoryRuns(save).empty());
  }
}

// The late game stands as a good run does at minute 9: a levelled turret on every slot, and a
// crystal that holds while the player only looks around.
TEST_F(RunFlow, TheLateGameStartsWithLevelledTurretsAndACrystalThatHolds) {
  Json late = Play(30, FreshSave("late"), "", "lategame");
  int turrets = 0;
  for (const Json* o : e2e::Objects(late))
    for (const Json& c : (*o)["components"])
      if (c["type"] == "炮塔") {
        ++turrets;
        EXPECT_GE(c["level"].get<int>(), 10) << (*o)["live"]["path"];
      }
  EXPECT_EQ(turrets, 8);
  const Json& base = Component(late, "炮塔阵", "炮塔槽");
  EXPECT_FALSE(base["isOver"]);
  EXPECT_GT(base["health"].get<int>(), 100);
}

TEST_F(RunFlow, LosingTheWindowFocusPausesARunButNotTheSelection) {
  // One script is sampled twice, each time from a fresh store: at 0.95 s time still runs at normal
  // speed, at 3.5 s it has stopped.
  Json selecting = Play(0.95, FreshSave("focus"), "focus_lost.json");
  EXPECT_EQ(selecting["dump"]["timeScale"], 1.0);
  Json running = Play(3.5, FreshSave("focus"), "focus_lost.json");
  EXPECT_EQ(running["dump"]["timeScale"], 0.0);
  EXPECT_TRUE(Component(running, "Canvas/暂停面板", "PanelAlpha")["takesPointer"]) << "the pause panel is open";
}

}  // namespace
