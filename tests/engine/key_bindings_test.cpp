/*
 * Checks that a rebound key drives its action, that clashes and keys kept for the menus are
 * refused, and that bindings are stored through the engine's settings and loaded again. Rebind
 * returns an empty string on success and otherwise the reason, which the tests compare word for
 * word.
 */
#include "engine/input/key_bindings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/engine.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Reads the axis while the key is down, then releases it and runs another frame, so that the next
// call on the same engine starts with nothing held.
float HorizontalAfterHolding(Engine& engine, Key key) {
  InputState& input = engine.input();
  input.PushKey(key, true);
  input.BeginFrame(1.0f / 60);
  const float raw = input.GetAxisRaw("Horizontal");
  input.PushKey(key, false);
  input.BeginFrame(1.0f / 60);
  return raw;
}

TEST(KeyBindings, AReboundKeyDrivesItsActionTheOldOneNoLongerAndItSurvivesARestart) {
  // mkdtemp replaces the X characters in place, so this string has to be writable and holds the
  // real folder name afterwards.
  std::string pattern = (fs::temp_directory_path() / "shardkeep-keys-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  EngineOptions options;
  options.saveFolder = pattern;
  {
    // The inner scope ends this engine before another opens the same folder, so the second one can
    // know the new keys only from what was saved.
    Engine engine(std::move(options));
    EXPECT_EQ(HorizontalAfterHolding(engine, Key::D), 1);
    EXPECT_EQ(engine.input().bindings().Rebind(InputAction::MoveRight, Key::L, engine.settings()), "");
    EXPECT_EQ(HorizontalAfterHolding(engine, Key::L), 1);
    EXPECT_EQ(HorizontalAfterHolding(engine, Key::D), 0) << "the old key is free";
    EXPECT_EQ(HorizontalAfterHolding(engine, Key::Right), 1) << "the arrows always move";

    InputState& input = engine.input();
    ASSERT_EQ(input.bindings().Rebind(InputAction::Reload, Key::Space, engine.settings()), "");
    input.PushKey(Key::Space, true);
    input.BeginFrame(1.0f / 60);
    EXPECT_TRUE(input.GetActionDown(InputAction::Reload));
    // Space is still held from the frame before and R is no longer bound, so neither gives Reload
    // a new down edge.
    input.PushKey(Key::R, true);
    input.BeginFrame(1.0f / 60);
    EXPECT_FALSE(input.GetActionDown(InputAction::Reload));
  }
  EngineOptions again;
  again.saveFolder = pattern;
  Engine engine(std::move(again));
  EXPECT_EQ(engine.input().bindings().KeyFor(InputAction::MoveRight), Key::L);
  EXPECT_EQ(engine.input().bindings().KeyFor(InputAction::Reload), Key::Space);
  fs::remove_all(pattern);
}

TEST(KeyBindings, AConflictOrAKeyTheMenusKeepIsRefusedAndChangesNothing) {
  Engine engine;
  KeyBindings& bindings = engine.input().bindings();
  struct Case {
    InputAction action;
    Key key;
    const char* why;
  };
  const Case cases[] = {
      {InputAction::MoveUp, Key::R, "R is already Reload"},
      {InputAction::Card1, Key::Digit2, "2 is already Card 2"},
      {InputAction::Pause, Key::Enter, "Enter is kept for the menus"},
      {InputAction::MoveLeft, Key::Left, "Left is kept for the menus"},
  };
  for (const Case& c : cases) {
    // Taken from the bindings before the attempt, so the check needs no knowledge of the defaults.
    const Key before = bindings.KeyFor(c.action);
    EXPECT_EQ(bindings.Rebind(c.action, c.key, engine.settings()), c.why);
    EXPECT_EQ(bindings.KeyFor(c.action), before) << c.why;
  }
  EXPECT_TRUE(engine.store().Entries().empty()) << "nothing was written";
  EXPECT_EQ(bindings.Rebind(InputAction::Reload, Key::R, engine.settings()), "") << "its own key again is no conflict";
}

TEST(KeyBindings, StoredKeysThatClashGoBackToTheDefaultsWithOneLineAndResetRestoresThem) {
  std::vector<std::string> log;
  Log::Sink previous = Log::SetSink([&](std::string_view line) { log.emplace_back(line); });
  Engine engine;
  // Goes around Rebind, which would refuse this key, so that Load meets two actions on R.
  engine.store().SetInt(KeyBindings::kSettings[0].key, static_cast<int>(Key::R));  // up on Reload's key
  KeyBindings& bindings = engine.input().bindings();
  bindings.Load(engine.settings());
  EXPECT_EQ(log.size(), 1u);
  EXPECT_EQ(bindings.KeyFor(InputAction::MoveUp), Key::W);
  EXPECT_EQ(bindings.KeyFor(InputAction::Reload), Key::R);

  ASSERT_EQ(bindings.Rebind(InputAction::Pause, Key::P, engine.settings()), "");
  bindings.ResetToDefaults(engine.settings());
  EXPECT_EQ(bindings.KeyFor(InputAction::Pause), Key::Escape);
  // Loading once more shows that the reset also undid the stored P, not just the binding in
  // memory.
  bindings.Load(engine.settings());
  EXPECT_EQ(bindings.KeyFor(InputAction::Pause), Key::Escape);
  // The sink holds a reference to the local log, so it must be replaced before this test returns.
  Log::SetSink(std::move(previous));
}

}  // namespace
}  // namespace engine
