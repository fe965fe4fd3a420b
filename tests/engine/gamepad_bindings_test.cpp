/*
 * Checks that pad actions can be moved to other buttons, that the change is kept in the save
 * folder, and that gameplay input and menus both follow it. Each test changes bindings through
 * Rebind, which answers a refusal with its reason as text, and then reads the binding back or
 * presses buttons to see the effect. The first test only advances the input state, while the menu
 * test steps the whole engine so that the focused button can react.
 */
#include "engine/input/gamepad_bindings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_size.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Reads the action in the frame of the press, then gives the release a frame of its own. Without
// that second frame the button would still be held at the next call, and its push would not count
// as a new press.
bool ActionAfterPressing(Engine& engine, GamepadButton button, PadAction action) {
  InputState& input = engine.input();
  input.PushGamepadButton(button, true);
  input.BeginFrame(1.0f / 60);
  const bool down = input.GetPadActionDown(action);
  input.PushGamepadButton(button, false);
  input.BeginFrame(1.0f / 60);
  return down;
}

TEST(GamepadBindings, AReboundButtonDrivesItsActionTheOldOneNoLongerAndItSurvivesARestart) {
  // mkdtemp replaces the six X characters in place, so afterwards this string holds the real
  // folder name that both engines use.
  std::string pattern = (fs::temp_directory_path() / "shardkeep-pad-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  EngineOptions options;
  options.saveFolder = pattern;
  {
    // The inner scope destroys this engine before the second one opens the folder, so the binding
    // found later must have come from disk.
    Engine engine(std::move(options));
    EXPECT_TRUE(ActionAfterPressing(engine, GamepadButton::X, PadAction::Reload));
    ASSERT_EQ(engine.input().padBindings().Rebind(PadAction::Reload, GamepadButton::Back, engine.settings()), "");
    EXPECT_TRUE(ActionAfterPressing(engine, GamepadButton::Back, PadAction::Reload));
    EXPECT_FALSE(ActionAfterPressing(engine, GamepadButton::X, PadAction::Reload)) << "the old button is free";
  }
  EngineOptions again;
  again.saveFolder = pattern;
  Engine engine(std::move(again));
  EXPECT_EQ(engine.input().padBindings().ButtonFor(PadAction::Reload), GamepadButton::Back);
  fs::remove_all(pattern);
}

TEST(GamepadBindings, AConflictOrTheDPadIsRefusedAndChangesNothing) {
  Engine engine;
  GamepadBindings& bindings = engine.input().padBindings();
  struct Case {
    PadAction action;
    GamepadButton button;
    const char* why;
  };
  // Two buttons already taken by other actions, and one from the D-pad, which is refused whatever
  // the action.
  const Case cases[] = {
      {PadAction::Reload, GamepadButton::A, "A is already Confirm"},
      {PadAction::Confirm, GamepadButton::Y, "Y is already Card 2"},
      {PadAction::Back, GamepadButton::DPadLeft, "D-pad ← is kept for the menus"},
  };
  for (const Case& c : cases) {
    const GamepadButton before = bindings.ButtonFor(c.action);
    EXPECT_EQ(bindings.Rebind(c.action, c.button, engine.settings()), c.why);
    EXPECT_EQ(bindings.ButtonFor(c.action), before) << c.why;
  }
  // Holds because this engine starts with an empty store and the refused calls are the only ones
  // that could have written a binding.
  EXPECT_TRUE(engine.store().Entries().empty()) << "nothing was written";
}

// The menus follow the rebinding: the new confirm button clicks the focused button, A no longer.
TEST(GamepadBindings, TheMenusConfirmWithTheReboundButton) {
  Engine engine;
  SceneObject& canvas = engine.world().CreateObject("Canvas");
  SceneObject& object = engine.world().CreateObject("OK", &canvas);
  object.AddComponent<RectSize>();
  Button& button = object.AddComponent<Button>();
  int clicks = 0;
  button.AddListener([&] { ++clicks; });
  ASSERT_EQ(engine.input().padBindings().Rebind(PadAction::Confirm, GamepadButton::RightShoulder, engine.settings()),
            "RB is already Card 3") << "named as printed on the pad";
  // Card3 has to give up the right shoulder first; after that the request refused above goes
  // through unchanged.
  ASSERT_EQ(engine.input().padBindings().Rebind(PadAction::Card3, GamepadButton::Back, engine.settings()), "");
  ASSERT_EQ(engine.input().padBindings().Rebind(PadAction::Confirm, GamepadButton::RightShoulder, engine.settings()), "");
  // Press and release each get a full step, so every call is one separate press to the menus.
  auto press = [&](GamepadButton pad) {
    engine.input().PushGamepadButton(pad, true);
    engine.Step();
    engine.input().PushGamepadButton(pad, false);
    engine.Step();
  };
  press(GamepadButton::DPadDown);  // shows the focus on the one button
  press(GamepadButton::A);
  EXPECT_EQ(clicks, 0);
  press(GamepadButton::RightShoulder);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace engine
