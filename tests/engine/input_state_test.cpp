/*
 * Drives InputState by hand: the Push calls hand in keys, mouse buttons, pointers and joystick
 * values, and BeginFrame turns them into the state that the getters report for that frame. The
 * tests cover raw and smoothed axes, edges that last one frame, fingers and named joysticks, and
 * the conversion between keys and their names. Frames are 1/60 s long, so smoothed values can be
 * worked out in multiples of kAxisStep.
 */
#include "engine/input/input_state.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>
#include <utility>

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;
// How far a smoothed axis moves in one frame at the default sensitivity.
constexpr float kAxisStep = AxisSmoother::kDefaultSensitivity * kFrame;

class InputStateTest : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) input.BeginFrame(kFrame);
  }
  void Press(Key key) { input.PushKey(key, true); }
  void Release(Key key) { input.PushKey(key, false); }
  float Horizontal() const { return input.GetAxis("Horizontal"); }

  InputState input;
};

TEST(KeyNameTest, NamesConvertBothWays) {
  const std::pair<std::string_view, Key> cases[] = {
      {"D", Key::D},         {"0", Key::Digit0},  {"F11", Key::F11},
      {"Escape", Key::Escape}, {"Space", Key::Space}, {"Left", Key::Left},
      {"Down", Key::Down},   {"LeftShift", Key::LeftShift},
  };
  for (auto [name, key] : cases) {
    EXPECT_EQ(KeyName(key), name);
    EXPECT_EQ(KeyFromName(name), key) << name;
  }
  // Lookup accepts a different case from the one KeyName gives, but no abbreviation. An unknown or
  // empty name gives nullopt, not some default key.
  EXPECT_EQ(KeyFromName("escape"), Key::Escape);
  EXPECT_EQ(KeyFromName("Esc"), std::nullopt);
  EXPECT_EQ(KeyFromName(""), std::nullopt);
}

TEST_F(InputStateTest, RawAxesFromWasdAndArrowsWithOppositesCancelling) {
  // Each row must hold at least one key, because the failure message dereferences the first.
  struct Case {
    std::initializer_list<Key> held;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {{Key::D}, 1, 0},           {{Key::Right}, 1, 0},         {{Key::A}, -1, 0},
      {{Key::Left}, -1, 0},       {{Key::W}, 0, 1},             {{Key::Up}, 0, 1},
      {{Key::S}, 0, -1},          {{Key::Down}, 0, -1},         {{Key::A, Key::D}, 0, 0},
      {{Key::Left, Key::D}, 0, 0}, {{Key::D, Key::Right}, 1, 0}, {{Key::D, Key::S}, 1, -1},
  };
  for (const Case& c : cases) {
    // A new state for each row keeps the keys held in one row out of the next, with no releases
    // needed.
    InputState fresh;
    for (Key key : c.held) fresh.PushKey(key, true);
    fresh.BeginFrame(kFrame);
    EXPECT_EQ(fresh.GetAxisRaw("Horizontal"), c.horizontal) << KeyName(*c.held.begin());
    EXPECT_EQ(fresh.GetAxisRaw("Vertical"), c.vertical) << KeyName(*c.held.begin());
  }
  // An unknown axis name reads as 0 instead of failing.
  EXPECT_EQ(input.GetAxisRaw("Sideways"), 0);
}

TEST_F(InputStateTest, SmoothedAxisRisesAtSensitivityToOneAndStays) {
  Press(Key::D);
  Frames(1);
  EXPECT_NEAR(Horizontal(), kAxisStep, 1e-6f);
  Frames(9);
  // The default sensitivity is 3 (the test that sets 6 expects twice the step), so a step is 0.05
  // and ten frames reach 0.5. Thirty more would reach 2 without the limit, hence the exact 1
  // below.
  EXPECT_NEAR(Horizontal(), 10 * kAxisStep, 1e-5f);
  Frames(30);
  EXPECT_EQ(Horizontal(), 1);
}

TEST_F(InputStateTest, SmoothedAxisReversalJumpsToZeroFirst) {
  Press(Key::D);
  Frames(10);
  ASSERT_GT(Horizontal(), 0.4f);
  // Both events fall between the same two frames, so the axis sees its direction flip while it
  // stands at about 0.5. Without the jump to zero the next value would be 0.45, not -0.05.
  Release(Key::D);
  Press(Key::A);
  Frames(1);
  EXPECT_NEAR(Horizontal(), -kAxisStep, 1e-6f);
}

TEST_F(InputStateTest, SmoothedAxisFallsBackToZeroWithoutOvershoot) {
  Press(Key::W);
  Frames(40);
  ASSERT_EQ(input.GetAxis("Vertical"), 1);
  Release(Key::W);
  Frames(1);
  EXPECT_NEAR(input.GetAxis("Vertical"), 1 - kAxisStep, 1e-6f);
  // Nineteen more frames would take 0.95 down to 0. Running thirty shows that the fall stops there
  // and does not turn negative.
  Frames(30);
  EXPECT_EQ(input.GetAxis("Vertical"), 0);
  EXPECT_EQ(input.GetAxis("Sideways"), 0);
}

TEST_F(InputStateTest, SmoothedAxisFollowsSetSensitivity) {
  input.SetAxisSensitivity(6);
  Press(Key::D);
  Frames(1);
  EXPECT_NEAR(Horizontal(), 2 * kAxisStep, 1e-6f);
}

TEST_F(InputStateTest, KeyEdgesLastExactlyOneFrame) {
  struct Case {
    const char* name;
    bool heldBefore;
    std::initializer_list<bool> events;  // true = down
    bool held, down, up;
  };
  // Edges come from the events, not from comparing the held state of two frames: a tap between
  // frames ends up not held, yet reports both down and up. A second down for a held key makes no
  // edge.
  const Case cases[] = {
      {"press", false, {true}, true, true, false},
      {"release", true, {false}, false, false, true},
      {"tap between frames", false, {true, false}, false, true, true},
      {"release and press again", true, {false, true}, true, true, true},
      {"repeat while held", true, {true}, true, false, false},
  };
  for (const Case& c : cases) {
    InputState fresh;
    if (c.heldBefore) {
      fresh.PushKey(Key::Space, true);
      // This frame uses up the first press, so the key is held without a fresh down edge when the
      // row's own events arrive.
      fresh.BeginFrame(kFrame);
    }
    for (bool down : c.events) fresh.PushKey(Key::Space, down);
    fresh.BeginFrame(kFrame);
    EXPECT_EQ(fresh.GetKey(Key::Space), c.held) << c.name;
    EXPECT_EQ(fresh.GetKeyDown(Key::Space), c.down) << c.name;
    EXPECT_EQ(fresh.GetKeyUp(Key::Space), c.up) << c.name;
    EXPECT_FALSE(fresh.GetKey(Key::Enter)) << c.name;
    // A frame without events keeps the held state and clears both edges.
    fresh.BeginFrame(kFrame);
    EXPECT_EQ(fresh.GetKey(Key::Space), c.held) << c.name;
    EXPECT_FALSE(fresh.GetKeyDown(Key::Space)) << c.name;
    EXPECT_FALSE(fresh.GetKeyUp(Key::Space)) << c.name;
  }
}

TEST_F(InputStateTest, MouseButtonsAndPositionApplyAtBeginFrame) {
  input.PushMouseButton(0, true);
  // Button 7 is pushed as well but must still read as up after the frame: such a number is ignored
  // without an error.
  input.PushMouseButton(7, true);
  input.PushMouseScreen({10, 20});
  // Of two positions pushed before one frame, the last one wins.
  input.PushMouseScreen({30, 40});
  EXPECT_FALSE(input.GetMouseButton(0));
  Frames(1);
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_FALSE(input.GetMouseButton(1));
  EXPECT_FALSE(input.GetMouseButton(7));
  EXPECT_EQ(input.MouseScreen(), Vec2(30, 40));
  Frames(1);
  EXPECT_TRUE(input.GetMouseButton(0));
  EXPECT_FALSE(input.GetMouseButtonDown(0));
}

TEST_F(InputStateTest, PointerGoesDownMovesAndLifts) {
  input.PushPointer(3, {10, 20}, PointerPhase::Down);
  input.PushPointer(5, {0, 0}, PointerPhase::Move);  // a hovering mouse is not a finger
  Frames(1);
  ASSERT_EQ(input.Pointers().size(), 1u);
  EXPECT_EQ(input.Pointers()[0].id, 3);
  EXPECT_TRUE(input.Pointers()[0].held);
  EXPECT_TRUE(input.Pointers()[0].wentDown);

  input.PushPointer(3, {15, 25}, PointerPhase::Move);
  Frames(1);
  EXPECT_EQ(input.Pointers()[0].position, Vec2(15, 25));
  EXPECT_FALSE(input.Pointers()[0].wentDown);

  // A lifted pointer stays listed for one frame, not held, with wentUp set and at the place where
  // it lifted. The frame after that drops it.
  input.PushPointer(3, {16, 26}, PointerPhase::Up);
  Frames(1);
  ASSERT_EQ(input.Pointers().size(), 1u);
  EXPECT_FALSE(input.Pointers()[0].held);
  EXPECT_TRUE(input.Pointers()[0].wentUp);
  EXPECT_EQ(input.Pointers()[0].position, Vec2(16, 26));
  Frames(1);
  EXPECT_TRUE(input.Pointers().empty());
}

TEST_F(InputStateTest, PointerTapWithinOneFrameAndFingerLimit) {
  input.PushPointer(1, {5, 5}, PointerPhase::Down);
  input.PushPointer(1, {5, 5}, PointerPhase::Up);
  // The tap already takes one slot, so of the ids 10 to 19 only the first nine fit and 18 is the
  // last one in.
  for (int id = 10; id < 10 + static_cast<int>(InputState::kMaxPointers); ++id) {
    input.PushPointer(id, {1, 1}, PointerPhase::Down);
  }
  Frames(1);
  ASSERT_EQ(input.Pointers().size(), InputState::kMaxPointers);
  const Pointer& tap = input.Pointers()[0];
  EXPECT_TRUE(tap.wentDown && tap.wentUp && !tap.held);
  EXPECT_EQ(input.Pointers().back().id, 18);  // the tenth finger waits for a free slot

  // The tap leaves the list in this frame and finger 30 takes its slot. The size stays at the
  // limit, so id 19, turned away before, has not come in as well.
  input.PushPointer(30, {2, 2}, PointerPhase::Down);
  Frames(1);
  EXPECT_EQ(input.Pointers().size(), InputState::kMaxPointers);
  EXPECT_EQ(input.Pointers().back().id, 30);
}

TEST_F(InputStateTest, JoystickOverrideByNameStaysUntilChanged) {
  // Each component is limited by itself: x drops from 2 to 1 while y stays at -0.5, so the vector
  // is not scaled as a whole.
  input.PushJoystick("MoveStick", {2, -0.5f});
  EXPECT_EQ(input.JoystickOverride("MoveStick"), std::nullopt);
  Frames(3);
  EXPECT_EQ(input.JoystickOverride("MoveStick"), Vec2(1, -0.5f));
  EXPECT_EQ(input.JoystickOverride("ShootStick"), std::nullopt);
  // Zero is a value like any other: a stick pushed back to rest gives Vec2(0, 0), while a stick
  // that was never pushed gives nullopt.
  input.PushJoystick("MoveStick", {0, 0});
  Frames(1);
  EXPECT_EQ(input.JoystickOverride("MoveStick"), Vec2(0, 0));
}

}  // namespace
}  // namespace engine
