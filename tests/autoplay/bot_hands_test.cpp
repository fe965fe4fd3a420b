/*
 * Drives the hands against a real input state, one frame at a time, and checks the key and button
 * edges that come out. The test is one running script: a block starts from whatever the blocks
 * before it left held, so their order matters.
 */
#include "autoplay/bot_hands.h"

#include <gtest/gtest.h>

namespace {

using autoplay::BotHands;
using engine::Key;

TEST(BotHands, PushesOnlyChangesAsAKeyboardAndMouseWould) {
  engine::InputState input;
  BotHands hands;
  auto frame = [&] {
    hands.Apply(input);
    input.BeginFrame(1.0f / 60);
  };

  hands.Hold(Key::W, true);
  frame();
  EXPECT_TRUE(input.GetKeyDown(Key::W));
  frame();
  EXPECT_TRUE(input.GetKey(Key::W));
  EXPECT_FALSE(input.GetKeyDown(Key::W)) << "a held key is pressed once";

  hands.Tap(Key::R);
  frame();
  EXPECT_TRUE(input.GetKeyDown(Key::R));
  frame();
  EXPECT_FALSE(input.GetKey(Key::R)) << "a tap comes up the next frame";

  hands.HoldButton(true);
  hands.PointAt({100, 200});
  frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.MouseScreen(), engine::Vec2(100, 200));

  // A click lets go of the held trigger, presses where it points and lets go again.
  hands.Click({640, 360});
  EXPECT_TRUE(hands.busy());
  frame();
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  EXPECT_EQ(input.MouseScreen(), engine::Vec2(640, 360));
  frame();
  EXPECT_FALSE(input.GetMouseButton(0));
  EXPECT_FALSE(hands.busy());

  // W has been down since the first block; neither the tap nor the click released it, so this call
  // does.
  hands.LetGo();
  frame();
  EXPECT_FALSE(input.GetKey(Key::W));
}

}  // namespace
