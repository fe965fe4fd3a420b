/*
 * Runs the sandbox start-up for a touch device and for a desktop, with a new engine for either.
 * StartSandbox builds the scene, steps a single frame and returns the two facts that differ
 * between the devices; what must hold on both is expected inside it.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/panel_alpha.h"
#include "game/player/player.h"
#include "game/ui/character_select.h"
#include "game/ui/sandbox_start.h"

namespace game {
namespace {

struct Outcome {
  bool playerMobile;
  bool sticksShown;
};

Outcome StartSandbox(bool touchDevice) {
  engine::EngineOptions options;
  options.touchControls = touchDevice;
  engine::Engine engine(std::move(options));
  engine::World& world = engine.world();
  engine::SceneObject& canvas = world.CreateObject("Canvas");
  engine::SceneObject& panel = world.CreateObject("操作面板", &canvas);
  // The panel starts at alpha 0 and the player disabled, so the expectations after the step pass
  // only if that frame changed both.
  panel.AddComponent<engine::PanelAlpha>().alpha = 0;
  world.CreateObject("移动摇杆", &panel);
  world.CreateObject("射击摇杆", &panel);
  engine::SceneObject& selection = world.CreateObject("选择");
  auto& standIn = selection.AddComponent<选择人物>();
  standIn.panel = engine::ObjectRef(&panel);
  standIn.SetEnabled(false);
  Player& player = world.CreateObject("Body").AddComponent<Player>();
  player.SetEnabled(false);
  world.CreateObject("Sandbox").AddComponent<SandboxStart>();
  engine.Step();
  EXPECT_FLOAT_EQ(panel.GetComponent<engine::PanelAlpha>()->alpha, 1);
  EXPECT_TRUE(player.enabled()) << "the character is switched on";
  // Children 0 and 1 are the two joysticks, in creation order. Plain flags are returned because
  // the engine and its objects end with this function.
  return {player.isMobile, panel.child(0)->activeSelf() && panel.child(1)->activeSelf()};
}

TEST(SandboxStart, TouchDevicesGetTheJoysticksAndDesktopsTheMouse) {
  Outcome touch = StartSandbox(true);
  EXPECT_TRUE(touch.playerMobile);
  EXPECT_TRUE(touch.sticksShown);
  Outcome desktop = StartSandbox(false);
  EXPECT_FALSE(desktop.playerMobile);
  EXPECT_FALSE(desktop.sticksShown);
}

}  // namespace
}  // namespace game
