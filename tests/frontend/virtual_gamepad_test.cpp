// A gamepad end to end without hardware: SDL's virtual joystick, mapped as a game controller, goes
// through the frontend's GamepadInput into the engine's input, and plays the real game scene —
// menu focus on the selection screen, a character chosen and the run started with A, movement
// and aim on the sticks, a card picked with A, Start for the pause panel and B to resume — and is
// unplugged and plugged again mid-run.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/camera/camera.h"
#include "engine/data/component_registry.h"
#include "engine/data/data_catalog.h"
#include "engine/data/engine_components.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "frontend/sdl/gamepad_input.h"
#include "game/game_registry.h"
#include "game/player/gun.h"
#include "game/player/player.h"
#include "game/progression/crystal_base.h"
#include "game/ui/pause_panel.h"

namespace {

constexpr const char* kMoveJoystick = "移动摇杆";
constexpr const char* kShootJoystick = "射击摇杆";

class VirtualGamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    engine.time().SetTimeScale(1);
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
    catalog = engine::DataCatalog::ReadFolder(SHARDKEEP_DATA_DIR);
    ASSERT_TRUE(catalog.problems().items().empty());
    scenes = std::make_unique<engine::SceneManager>(engine, registry, catalog);
    ASSERT_TRUE(scenes->LoadNow("game").empty());
    pad = std::make_unique<frontend::GamepadInput>();
    PlugIn();
    Steps(2);
  }
  void TearDown() override {
    pad.reset();
    Unplug();
    scenes.reset();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    engine.time().SetTimeScale(1);
  }

  void PlugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    deviceIndex = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(deviceIndex, 0) << SDL_GetError();
    ASSERT_TRUE(SDL_IsGameController(deviceIndex)) << "a virtual pad of the controller type is mapped";
    joystick = SDL_JoystickOpen(deviceIndex);
    ASSERT_NE(joystick, nullptr) << SDL_GetError();
  }
  void Unplug() {
    if (!joystick) return;
    SDL_JoystickClose(joystick);
    joystick = nullptr;
    SDL_JoystickDetachVirtual(deviceIndex);
  }

  // One frame of the window's loop: SDL's events into the pad, the pad into the input, a step.
  void Step() {
    SDL_JoystickUpdate();
    for (SDL_Event event; SDL_PollEvent(&event);) pad->Handle(event, engine.input());
    pad->Update(engine.input(), kMoveJoystick, kShootJoystick);
    engine.Step();
  }
  void Steps(int count) {
    for (int i = 0; i < count; ++i) Step();
  }
  void Press(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(joystick, button, 1);
    Step();
    SDL_JoystickSetVirtualButton(joystick, button, 0);
    Step();
  }
  void Stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y, Sint16 dx, Sint16 dy) {
    SDL_JoystickSetVirtualAxis(joystick, x, dx);
    SDL_JoystickSetVirtualAxis(joystick, y, dy);
  }
  std::string Focused() {
    engine::Button* button = engine.ui().navigation().focused();
    return button && button->focused ? button->object().path() : "";
  }
  std::string ShownName() {
    return engine.world().FindPath("选择/角色信息/角色名")->GetComponent<engine::TextLabel>()->text;
  }
  engine::SceneObject& Body() const { return game::Player::Instance()->object(); }

  engine::Engine engine;
  engine::ComponentRegistry registry;
  engine::DataCatalog catalog;
  std::unique_ptr<engine::SceneManager> scenes;
  std::unique_ptr<frontend::GamepadInput> pad;
  SDL_Joystick* joystick = nullptr;
  int deviceIndex = -1;
};

TEST_F(VirtualGamepad, PlaysTheSelectionARunACardAndThePauseAndSurvivesAReplug) {
  // The selection screen: the pad walks the roster and A chooses.
  Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(Focused(), "选择/角色列表/Ranger/按钮") << "the first press shows the focus";
  Press(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(Focused(), "选择/角色列表/Stormcaller/按钮");
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(ShownName(), "Stormcaller");
  Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(ShownName(), "Ranger");
  for (auto button : {SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_DOWN,
                      SDL_CONTROLLER_BUTTON_DPAD_RIGHT})
    Press(button);
  EXPECT_EQ(Focused(), "选择/底栏/开始");
  Press(SDL_CONTROLLER_BUTTON_A);
  Steps(120);
  ASSERT_EQ(engine::Camera::main(engine.world())->orthographicSize, 5.4f) << "the run started";
  EXPECT_EQ(Focused(), "") << "nothing in the run takes the focus";

  // Movement and aim on the sticks, in mouse-and-keyboard play.
  const float startX = Body().position().x;
  Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, 32767, 0);
  Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, 0, -32767);
  Steps(30);
  EXPECT_GT(Body().position().x, startX + 1) << "the left stick walks right";
  game::Gun* gun = game::Gun::Instance();
  EXPECT_NEAR(gun->object().rotation(), 0, 1) << "the right stick aims up";
  EXPECT_LT(gun->bulletNum, gun->fullBulletNum) << "and fires";

  // Unplugged mid-run: the character stops; plugged again: it walks again.
  Unplug();
  Steps(3);
  const float stoppedX = Body().position().x;
  Steps(10);
  EXPECT_EQ(Body().position().x, stoppedX);
  PlugIn();
  Steps(2);
  Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, -32767, 0);
  Steps(20);
  EXPECT_LT(Body().position().x, stoppedX - 0.5f) << "the pad plugged in again drives the character";
  Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, 0, 0);
  Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY, 0, 0);

  // A level-up: the cards come in on real time and A picks the focused one.
  game::炮塔槽* base = game::炮塔槽::Instance();
  base->exp = static_cast<float>(base->maxExp);
  Steps(2);
  ASSERT_EQ(engine.time().timeScale(), 0);
  Steps(90);
  Press(SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(engine.time().timeScale(), 1) << "a card was picked";
  EXPECT_EQ(base->level, 2);

  // Start pauses, B resumes.
  Press(SDL_CONTROLLER_BUTTON_START);
  auto* pause = engine.world().FindPath("Canvas/暂停面板")->GetComponent<game::ButtonScale>();
  EXPECT_TRUE(pause->shown());
  EXPECT_EQ(engine.time().timeScale(), 0);
  EXPECT_EQ(Focused(), "Canvas/暂停面板/继续") << "the pause panel takes the focus";
  Press(SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(pause->shown());
  EXPECT_EQ(engine.time().timeScale(), 1);
}

}  // namespace
