/*
 * Feeds hand-made SDL events to the frontend's input classes and checks what the engine then
 * reads. Key, mouse and finger events go through PointerInput::Handle into an engine::InputState,
 * and the tests start a new frame, by BeginFrame or Engine::Step, before they read the result. The
 * key table, the pad button table and the stick conversion are called directly, with no events or
 * state between.
 */
#include <gtest/gtest.h>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/rect_size.h"
#include "frontend/sdl/gamepad_input.h"
#include "frontend/sdl/key_mapping.h"
#include "frontend/sdl/pointer_input.h"

namespace frontend {
namespace {

using engine::Key;

// Fingers are placed by fractions of this size: one at 0.9, 0.5 lands on pixel 900, 250.
constexpr engine::Vec2 kViewport{1000, 500};

// SDL gives touch positions as fractions from 0 to 1, not pixels. The touch device is the same for
// all fingers made here, so the finger id alone tells them apart.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.touchId = 1;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

// The position is in window points. `which` names the mouse: 0 stands for a real one here, and
// SDL_TOUCH_MOUSEID marks the mouse events SDL makes up from touches.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.which = which;
  event.button.x = x;
  event.button.y = y;
  return event;
}

TEST(KeyMapping, PhysicalKeysMapToEngineKeys) {
  struct Case {
    SDL_Scancode scancode;
    Key key;
  };
  for (Case c : {Case{SDL_SCANCODE_A, Key::A}, Case{SDL_SCANCODE_W, Key::W}, Case{SDL_SCANCODE_Z, Key::Z}, Case{SDL_SCANCODE_1, Key::Digit1},
                 Case{SDL_SCANCODE_9, Key::Digit9}, Case{SDL_SCANCODE_0, Key::Digit0}, Case{SDL_SCANCODE_F1, Key::F1},
                 Case{SDL_SCANCODE_F11, Key::F11}, Case{SDL_SCANCODE_ESCAPE, Key::Escape}, Case{SDL_SCANCODE_LEFT, Key::Left},
                 Case{SDL_SCANCODE_DOWN, Key::Down}, Case{SDL_SCANCODE_RSHIFT, Key::RightShift}, Case{SDL_SCANCODE_KP_ENTER, Key::Enter}})
    EXPECT_EQ(KeyMapping::FromScancode(c.scancode), c.key) << SDL_GetScancodeName(c.scancode);
  // A key the engine has no use for gives an empty result, not some default key.
  EXPECT_FALSE(KeyMapping::FromScancode(SDL_SCANCODE_PRINTSCREEN));
}

TEST(PointerInput, FingersKeepTheirOwnIdsAndTouchesAreNotMice) {
  engine::InputState input;
  PointerInput pointers(false);
  pointers.Handle(Finger(SDL_FINGERDOWN, 501, 0.1f, 0.5f), input, kViewport, {1, 1});
  pointers.Handle(Finger(SDL_FINGERDOWN, 777, 0.9f, 0.5f), input, kViewport, {1, 1});
  // The echo comes at the first finger's own spot, 100, 250. If it were taken as a mouse, one
  // touch would act twice.
  pointers.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 250, SDL_TOUCH_MOUSEID), input, kViewport, {1, 1});
  input.BeginFrame(0);
  ASSERT_EQ(input.Pointers().size(), 2u);
  int first = input.Pointers()[0].id, second = input.Pointers()[1].id;
  EXPECT_NE(first, second);
  EXPECT_EQ(input.Pointers()[1].position, (engine::Vec2{900, 250}));
  EXPECT_FALSE(input.GetMouseButton(0)) << "SDL's mouse echo of a touch is ignored";

  pointers.Handle(Finger(SDL_FINGERUP, 501, 0.1f, 0.5f), input, kViewport, {1, 1});
  pointers.Handle(Finger(SDL_FINGERMOTION, 777, 0.8f, 0.5f), input, kViewport, {1, 1});
  // The lift gets a frame of its own before finger 999 lands. The remaining finger then moves to
  // the front of the list but keeps its id, so code that follows a finger must go by id and not by
  // index.
  input.BeginFrame(0);
  pointers.Handle(Finger(SDL_FINGERDOWN, 999, 0.5f, 0.5f), input, kViewport, {1, 1});
  input.BeginFrame(0);
  ASSERT_EQ(input.Pointers().size(), 2u);
  EXPECT_EQ(input.Pointers()[0].id, second);
  EXPECT_EQ(input.Pointers()[0].position, (engine::Vec2{800, 250}));
  EXPECT_EQ(input.Pointers()[1].id, first) << "a lifted finger's id is free for the next one";
}

TEST(PointerInput, TouchModeMakesTheMouseAFinger) {
  for (bool touch : {false, true}) {
    engine::InputState input;
    PointerInput pointers(touch);
    pointers.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), input, kViewport, {2, 2});
    input.BeginFrame(0);
    // The scale of 2 turns the point 100, 50 into the pixel 200, 100. The mouse position is kept
    // up to date in both modes; the button and the finger exclude each other.
    EXPECT_EQ(input.MouseScreen(), (engine::Vec2{200, 100})) << "window points to drawable pixels";
    EXPECT_EQ(input.GetMouseButton(0), !touch);
    ASSERT_EQ(input.Pointers().size(), touch ? 1u : 0u);
    if (touch) {
      EXPECT_EQ(input.Pointers()[0].id, PointerInput::kMouseFinger);
    }
  }
}

// A window without focus may never be sent the key-up or button-up, so without ReleaseAll the held
// D would keep the axis at 1.
TEST(PointerInput, LosingFocusLiftsEverything) {
  engine::InputState input;
  PointerInput pointers(false);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_D;
  pointers.Handle(key, input, kViewport, {1, 1});
  pointers.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, 1, 1), input, kViewport, {1, 1});
  input.BeginFrame(0);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 1);
  pointers.ReleaseAll(input);
  input.BeginFrame(0);
  EXPECT_EQ(input.GetAxisRaw("Horizontal"), 0);
  EXPECT_FALSE(input.GetMouseButton(0));
}

// Two on-screen joysticks under real finger events: each follows the finger that landed on it.
TEST(PointerInput, ASecondFingerNeverStealsAJoystick) {
  engine::EngineOptions options;
  options.viewport = kViewport;
  engine::Engine engine(std::move(options));
  engine::World& world = engine.world();
  engine::SceneObject& camera = world.CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>().orthographicSize = 5;
  engine::SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::RectSize>();
  canvas.AddComponent<engine::Canvas>().referenceHeight = 500;
  // With the reference height equal to the view's, a canvas unit is one pixel, so the sticks are
  // centred on x 200 and x 800 and each box reaches 100 pixels to either side.
  auto stick = [&](const char* name, engine::Vec2 anchor) -> engine::Joystick& {
    engine::SceneObject& object = world.CreateObject(name, &canvas);
    auto& rect = object.AddComponent<engine::RectSize>();
    rect.size = {200, 200};
    rect.anchored = true;
    rect.anchor = anchor;
    auto& joystick = object.AddComponent<engine::Joystick>();
    joystick.handleRange = 100;
    return joystick;
  };
  engine::Joystick& move = stick("移动摇杆", {0.2f, 0.5f});
  engine::Joystick& shoot = stick("射击摇杆", {0.8f, 0.5f});
  engine.Step();

  PointerInput pointers(false);
  // Steps after every event, so each one is handled in a frame of its own.
  auto feed = [&](SDL_Event event) {
    pointers.Handle(event, engine.input(), kViewport, {1, 1});
    engine.Step();
  };
  feed(Finger(SDL_FINGERDOWN, 11, 0.2f, 0.5f));
  feed(Finger(SDL_FINGERMOTION, 11, 0.25f, 0.5f));
  // The finger went from x 200 to 250, which is 50 of the handle's range of 100.
  EXPECT_NEAR(move.horizontal(), 0.5f, 1e-4);
  feed(Finger(SDL_FINGERDOWN, 22, 0.8f, 0.5f));
  feed(Finger(SDL_FINGERMOTION, 22, 0.15f, 0.4f));  // the second finger slides across the first stick
  EXPECT_NEAR(move.horizontal(), 0.5f, 1e-4) << "undisturbed";
  // The finger is at 150, 200, an offset of 650 across and 50 along the height from its stick. Cut
  // back to full length that is about -0.997 across, which is why the bound is not -1.
  EXPECT_LT(shoot.horizontal(), -0.99f) << "the shoot stick follows its own finger";
  feed(Finger(SDL_FINGERUP, 11, 0.25f, 0.5f));
  EXPECT_EQ(move.value(), (engine::Vec2{0, 0}));
  EXPECT_LT(shoot.horizontal(), -0.99f);
}

TEST(GamepadInput, ThePadsButtonsArriveAsTheEnginesGamepadButtons) {
  EXPECT_EQ(GamepadInput::ButtonFor(SDL_CONTROLLER_BUTTON_A), engine::GamepadButton::A);
  EXPECT_EQ(GamepadInput::ButtonFor(SDL_CONTROLLER_BUTTON_B), engine::GamepadButton::B);
  EXPECT_EQ(GamepadInput::ButtonFor(SDL_CONTROLLER_BUTTON_START), engine::GamepadButton::Start);
  EXPECT_EQ(GamepadInput::ButtonFor(SDL_CONTROLLER_BUTTON_DPAD_LEFT), engine::GamepadButton::DPadLeft);
  EXPECT_EQ(GamepadInput::ButtonFor(SDL_CONTROLLER_BUTTON_DPAD_UP), engine::GamepadButton::DPadUp);
  EXPECT_EQ(GamepadInput::ButtonFor(SDL_CONTROLLER_BUTTON_LEFTSTICK), engine::GamepadButton::LeftStick);
  EXPECT_EQ(GamepadInput::ButtonFor(SDL_CONTROLLER_BUTTON_GUIDE), std::nullopt) << "one the game does not use";
}

TEST(GamepadInput, SticksReadUpPositiveWithADeadZone) {
  struct Case {
    Sint16 x, y;
    engine::Vec2 expected;
  };
  for (Case c : {Case{0, 0, {0, 0}}, Case{5000, -3000, {0, 0}}, Case{32767, 0, {1, 0}}, Case{0, -32768, {0, 1}}, Case{-32768, 0, {-1, 0}},
                 Case{0, 19660, {0, -0.5f}}}) {
    engine::Vec2 v = GamepadInput::StickValue(c.x, c.y);
    EXPECT_NEAR(v.x, c.expected.x, 1e-3) << c.x << "," << c.y;
    EXPECT_NEAR(v.y, c.expected.y, 1e-3) << c.x << "," << c.y;
  }
  // Both axes at full would make a length of 1.41, so the result has to be limited by length and
  // not axis by axis.
  EXPECT_LE(GamepadInput::StickValue(32767, 32767).Length(), 1.0f + 1e-6f);
}

}  // namespace
}  // namespace frontend
