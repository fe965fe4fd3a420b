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

// Plays an input script in a separate process for a chosen number of seconds, then checks the dump
// it wrote and the gold and purchases left in prefs.json. FreshSave prepares the folder, Play runs
// the game on it, and Store and CharacterOnDisplay read the results. The seed is fixed at 5, so a
// longer run repeats the shorter one before going on, and a value read at one step still holds at
// a later one.
constexpr int kStartingGold = 500;
constexpr int kStormcallerPrice = 300;

class RunFlow : public ::testing::Test {
 protected:
  // A fresh save folder with the player's progress before the run: 500 gold, nothing bought.
  fs::path FreshSave(const std::string& name) {
    // The same name gives the same path each time, so a second call wipes what the last run stored
    // there. Without that, gold would start at 200 after a purchase and the character would
    // already be owned.
    fs::path folder = e2e::TestFolder() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "prefs.json") << "{\"Gold\": " << kStartingGold << "}\n";
    return folder;
  }
  // Runs the script from the menu for `seconds` with the save folder; returns the dump.
  Json Play(double seconds, const fs::path& save, const std::string& script = "run_flow.json") {
    fs::path dump = save / "dump.json";
    std::string command = std::string("'") + SHARDKEEP_EXECUTABLE + "' --headless --scene menu --seed 5 --seconds " +
                          std::to_string(seconds) + " --save-dir '" + save.string() + "' --input '" + E2E_DIR + "/" +
                          script + "' --dump '" + dump.string() + "' 2>/dev/null";
    // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and so do
    // not compile in a function that returns Json. After a failed run the parse below is still
    // tried.
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    std::ifstream in(dump);
    return Json::parse(in, nullptr, true, true);
  }
  // Reads the file once the game's process has ended, so it shows what was really saved and not
  // what the game held in memory.
  static Json Store(const fs::path& save) {
    std::ifstream in(save / "prefs.json");
    return Json::parse(in);
  }
  // Finds the first object with a Player component and returns the root of its path:
  // "Stormcaller(Clone)/Body" gives "Stormcaller(Clone)". A path without a slash comes back whole,
  // and a dump without a Player gives an empty string.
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
  EXPECT_EQ(Component(selection, "选择/金币/Value", "TextLabel")["text"], std::to_string(kStartingGold));

  // The script is about to play from its beginning again, so the store has to go back to 500 gold
  // and no purchase.
  save = FreshSave("steps");
  Json bought = Play(1.7, save);
  EXPECT_EQ(CharacterOnDisplay(bought), "Stormcaller(Clone)");
  EXPECT_EQ(Store(save)["Gold"], kStartingGold - kStormcallerPrice);
  EXPECT_EQ(Store(save)["Stormcaller"], 1);
  EXPECT_EQ(Component(bought, "选择/金币/Value", "TextLabel")["text"], std::to_string(kStartingGold - kStormcallerPrice));

  save = FreshSave("steps");
  Json running = Play(31.9, save);
  EXPECT_EQ(Component(running, "Main Camera", "Camera")["orthographicSize"], 5.4);
  EXPECT_TRUE(Component(running, "选择", "选择人物")["isHide"]);
  // The timer is about two seconds behind the 31.9 s of the whole run, since the menu and the
  // selection come before play.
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
  EXPECT_LE(base["health"].get<int>(), 0) << "giving up sets 0; enemies still reaching the crystal take it lower";
  // The score is read from the dump and not fixed here, so the check follows the payout rule: a
  // score of 40 would leave 500 - 300 + 40 = 240 gold.
  const int score = Component(over, "Stormcaller(Clone)/Body", "Player")["score"];
  EXPECT_EQ(Store(save)["Gold"], kStartingGold - kStormcallerPrice + score);
  EXPECT_TRUE(Component(over, "Canvas/结束面板", "PanelAlpha")["takesPointer"]);
  EXPECT_LT(over["dump"]["timeScale"].get<double>(), 0.5) << "the end-of-run slow-down";

  save = FreshSave("steps");
  Json menu = Play(39, save);
  EXPECT_EQ(menu["name"], "menu");
  EXPECT_EQ(menu["dump"]["timeScale"], 1.0) << "the menu runs at normal speed again";
  // The score from the 37.5 s run applies here too, as this run repeats it. An unchanged sum also
  // shows that going back to the menu does not pay the score a second time.
  EXPECT_EQ(Store(save)["Gold"], kStartingGold - kStormcallerPrice + score);
  EXPECT_EQ(Component(menu, "Canvas/金币/Value", "GoldLabel")["type"], "GoldLabel");
  EXPECT_EQ(Component(menu, "Canvas/金币/Value", "TextLabel")["text"], std::to_string(kStartingGold - kStormcallerPrice + score));

  // The game started again later: the bought character is owned, read from the store on disk.
  fs::path later = save / "later.json";
  // There is no FreshSave before this run: it must find the store that the 39 s run left. It gets
  // no input script, so ownership can come only from that store.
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
