// The settings panel played headless from the menu and from the pause panel, by clicks, keys and
// the gamepad, checked in the dump and in the store it leaves behind. Each script is replayed for
// longer from the same empty save, so each run is the prefix of the next.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "dump_reading.h"
#include "test_folder.h"

namespace {

using e2e::Json;
namespace fs = std::filesystem;

// Drives the settings panels with input scripts and checks two results of each run: which panels
// and texts the final dump shows, and which values reached the saved preferences. Play starts the
// executable on an emptied folder and returns both as a pair; Active and Text then look up objects
// in the dump by path. A test stops the same script at growing times, so it sees a panel open
// first and closed afterwards.
struct Played {
  Json dump;
  Json store;
};

// The folder called name is wiped first, so no setting from an earlier call can pass for one the
// script made.
Played Play(const std::string& scene, const std::string& script, double seconds, const std::string& name) {
  fs::path save = e2e::TestFolder() / name;
  fs::remove_all(save);
  fs::create_directories(save);
  fs::path dump = save / "dump.json";
  std::string command = std::string("'") + SHARDKEEP_EXECUTABLE + "' --headless --scene " + scene + " --seconds " +
                        std::to_string(seconds) + " --save-dir '" + save.string() + "' --input '" + E2E_DIR + "/" + script +
                        "' --dump '" + dump.string() + "' 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  Played played;
  std::ifstream in(dump);
  played.dump = Json::parse(in, nullptr, true, true);
  std::ifstream store(save / "prefs.json");
  // With no prefs.json the store becomes an empty object, so a lookup with a default of -1 gives
  // -1 and fails its expectation instead of the parser throwing.
  played.store = store ? Json::parse(store) : Json::object();
  return played;
}

bool Active(const Json& dump, const std::string& path) {
  const Json* object = e2e::Object(dump, path);
  EXPECT_NE(object, nullptr) << path;
  // Reads the object's own flag, which counts as true when the dump leaves it out. A missing
  // object gives false, but the check above has already failed the test, so a mistyped path can't
  // satisfy an EXPECT_FALSE.
  return object && object->value("active", true);
}

TEST(SettingsFlow, FromTheMenuByClickKeysAndGamepadEveryChangeIsKept) {
  const Played open = Play("menu", "settings_menu.json", 3.8, "settings-menu-open");
  EXPECT_TRUE(Active(open.dump, "Canvas/SettingsPanel"));
  // The default of -1 marks a key that was not stored; it differs from the values expected in
  // these tests, 0 included.
  EXPECT_EQ(open.store.value("settings.volume.master", -1), 95) << "the first row's < by the keyboard";
  EXPECT_EQ(open.store.value("settings.volume.music", -1), 65) << "one row down";
  EXPECT_EQ(open.store.value("settings.volume.effects", -1), 95) << "the pad's down and A";

  const Played closed = Play("menu", "settings_menu.json", 6, "settings-menu-closed");
  EXPECT_FALSE(Active(closed.dump, "Canvas/SettingsPanel")) << "B closed it";
  EXPECT_EQ(closed.store.value("settings.screenShake", -1), 0) << "Full goes round to Off";
}

TEST(SettingsFlow, FromThePausePanelBackToItAndOnIntoTheRun) {
  const Played open = Play("sandbox", "settings_pause.json", 2.7, "settings-pause-open");
  EXPECT_TRUE(Active(open.dump, "Canvas/暂停面板/SettingsPanel"));
  EXPECT_EQ(open.store.value("settings.damageNumbers", -1), 0);

  const Played back = Play("sandbox", "settings_pause.json", 3.3, "settings-pause-back");
  // At 3.3 seconds the settings are gone while the pause panel still takes the pointer; by 4
  // seconds it no longer does, which is how the test tells that the run went on.
  EXPECT_FALSE(Active(back.dump, "Canvas/暂停面板/SettingsPanel")) << "Escape closes the settings first";
  EXPECT_TRUE(e2e::Component(back.dump, "Canvas/暂停面板", "PanelAlpha")["takesPointer"].get<bool>()) << "still paused";

  const Played resumed = Play("sandbox", "settings_pause.json", 4, "settings-pause-resumed");
  EXPECT_FALSE(e2e::Component(resumed.dump, "Canvas/暂停面板", "PanelAlpha")["takesPointer"].get<bool>());
}

std::string Text(const Json& dump, const std::string& path) {
  return e2e::Component(dump, path, "TextLabel")["text"].get<std::string>();
}

TEST(SettingsFlow, ControlsRebindAKeyRefuseAConflictAndEscapeGoesBackPanelByPanel) {
  const std::string panel = "Canvas/SettingsPanel/ControlsPanel";
  const Played open = Play("menu", "settings_controls.json", 3.5, "settings-controls-open");
  EXPECT_EQ(open.store.value("settings.keys.moveRight", -1), 11) << "L";
  // Tests for the key's absence, since a stored copy of the old binding would also leave the R
  // label unchanged.
  EXPECT_FALSE(open.store.contains("settings.keys.reload")) << "the refused key changed nothing";
  EXPECT_EQ(Text(open.dump, panel + "/Left/MoveRight/Key"), "L");
  EXPECT_EQ(Text(open.dump, panel + "/Left/Reload/Key"), "R");
  EXPECT_EQ(Text(open.dump, panel + "/Message"), "W is already Move up; Reload stays on R");

  const Played back = Play("menu", "settings_controls.json", 4.5, "settings-controls-back");
  EXPECT_FALSE(Active(back.dump, panel));
  EXPECT_FALSE(Active(back.dump, "Canvas/SettingsPanel"));
}

TEST(SettingsFlow, GamepadPageRebindsAButtonRefusesAConflictAndBClosesIt) {
  const std::string page = "Canvas/SettingsPanel/ControlsPanel/GamepadPanel";
  const Played open = Play("menu", "settings_gamepad.json", 3.5, "settings-gamepad-open");
  EXPECT_EQ(open.store.value("settings.pad.reload", -1), 4) << "Back";
  EXPECT_FALSE(open.store.contains("settings.pad.card1")) << "the refused button changed nothing";
  EXPECT_TRUE(Active(open.dump, page)) << "the waiting row took B, not the menus";
  EXPECT_EQ(Text(open.dump, page + "/Left/Reload/Key"), "\u27E6View\u27E7") << "the Back button, drawn as on the pad";
  EXPECT_EQ(Text(open.dump, page + "/Message"), "B is already Back; Card 1 stays on LB");

  const Played closed = Play("menu", "settings_gamepad.json", 4, "settings-gamepad-closed");
  // Half a second later the page has closed and its parent is still open, so B steps back a single
  // panel.
  EXPECT_FALSE(Active(closed.dump, page));
  EXPECT_TRUE(Active(closed.dump, "Canvas/SettingsPanel/ControlsPanel"));
}

}  // namespace
