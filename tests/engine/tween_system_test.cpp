/*
 * Runs tweens through a real engine frame by frame and checks the values they leave on scene
 * objects and UI components. The tests start tweens, step the engine partway through or past their
 * durations and compare, so the frame counts rely on 60 steps to the second.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/text_label.h"

namespace engine {
namespace {

class Tweens : public ::testing::Test {
 protected:
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Step();
  }
  // Must stay above the two references, which are initialised from it in declaration order.
  Engine engine;
  World& world = engine.world();
  TweenSystem& tweens = engine.tweens();
};

TEST_F(Tweens, EaseOutQuadReachesTheTargetExactly) {
  SceneObject& orb = world.CreateObject("Orb");
  tweens.Move(orb, {6, 0, 0}, 1.0f);
  Run(30);  // half the time: ease-out quadratic is three quarters of the way
  EXPECT_NEAR(orb.position().x, 4.5f, 0.05f);
  // 70 frames in all for a 60-frame tween: running late must neither overshoot 6 nor leave the
  // finished tween counted.
  Run(40);
  EXPECT_FLOAT_EQ(orb.position().x, 6);
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Tweens, NewestTweenOnAPropertyWinsWhileOthersOnOtherAxesStillApply) {
  SceneObject& turret = world.CreateObject("Turret");
  tweens.Scale(turret, 0.85f, 0.15f);
  tweens.Scale(turret, 1.0f, 0.15f);  // started in the same frame: it applies last
  tweens.MoveY(turret, 2.0f, 0.1f);
  // 12 frames are 0.2 s, longer than all three tweens; if the older scale applied last, x would
  // end at 0.85.
  Run(12);
  EXPECT_FLOAT_EQ(turret.localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(turret.position().y, 2.0f);
}

TEST_F(Tweens, TweenRunsOnInactiveTargetsAndDiesWithItsTarget) {
  SceneObject& number = world.CreateObject("Number");
  tweens.Scale(number, 0.0f, 0.5f);
  number.SetActive(false);
  Run(10);
  EXPECT_LT(number.localScale().x, 1.0f) << "inactive targets keep animating";

  world.Destroy(number);
  Run(2);  // destroyed at the end of the first frame, dropped at the next advance
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(Tweens, FromJumpsFirstAndUnscaledRunsWhilePaused) {
  SceneObject& panel = world.CreateObject("Panel");
  auto& alpha = panel.AddComponent<PanelAlpha>();
  alpha.alpha = 0.8f;
  // The target equals the current alpha, so without From the fade would have no distance to cover.
  tweens.Fade(alpha, 0.8f, 1.0f).From(0.0f).Unscaled();
  EXPECT_FLOAT_EQ(alpha.alpha, 0.0f) << "From jumps at once";

  auto& label = world.CreateObject("Label").AddComponent<TextLabel>();
  tweens.Colour(label, {1, 0, 0, 1}, 0.5f);

  engine.time().SetTimeScale(0);
  Run(61);
  EXPECT_FLOAT_EQ(alpha.alpha, 0.8f) << "unscaled tweens run at time scale 0";
  EXPECT_FLOAT_EQ(label.color.g, 1.0f) << "scaled tweens hold";
  engine.time().SetTimeScale(1);
  Run(31);
  EXPECT_FLOAT_EQ(label.color.g, 0.0f);
}

}  // namespace
}  // namespace engine
