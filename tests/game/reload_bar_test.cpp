/*
 * Steps a gun through reloads and checks how the slider, the refill, the sound and the bar's
 * visibility keep time with one another. The slider moves each frame by the current fillTime,
 * while the refill waits for the time fixed when the reload began. Pressing R itself takes one
 * frame, which the frame counts below include.
 */
#include "tests/game/weapon_scene.h"

namespace game::weapon_test {
namespace {

constexpr float kFrame = engine::Engine::kFrameSeconds;

// A gun with a clip of 5 and a reload of 1 s; the reload starts with R.
class ReloadScene : public WeaponScene {
 public:
  ReloadScene() : character(MakeCharacter(true)) {
    gun().fullBulletNum = 5;
    gun().fillTime = 1;
    Run(1);
  }

  Gun& gun() { return *character.gun; }
  void PressR() {
    engine.input().PushKey(engine::Key::R, true);
    Run(1);
    engine.input().PushKey(engine::Key::R, false);
  }

  Character character;
};

TEST(ReloadBar, FillTimeChangeMidReloadChangesTheSliderSpeedButNotTheRefill) {
  ReloadScene scene;
  scene.PressR();
  EXPECT_NEAR(scene.ReloadSlider().value, kFrame, 1e-5f) << "the first call resets and advances";
  scene.Run(29);
  EXPECT_NEAR(scene.ReloadSlider().value, 30 * kFrame, 1e-4f);

  // Halving fillTime doubles the step: 30 single steps plus one double step make 32. The clip
  // still waits out the original second, empty at frame 54 and full by frame 63.
  scene.gun().fillTime = 0.5f;
  scene.Run(1);
  EXPECT_NEAR(scene.ReloadSlider().value, 32 * kFrame, 1e-4f);

  scene.Run(23);  // 0.9 s into the reload
  EXPECT_EQ(scene.gun().bulletNum, 0);
  scene.Run(9);
  EXPECT_EQ(scene.gun().bulletNum, 5);
  EXPECT_EQ(scene.ClipLabel().text, "5");
}

TEST(ReloadBar, RDuringAReloadChangesNothingAndTheBarFadesOutAtItsLastValue) {
  ReloadScene scene;
  scene.PressR();
  scene.RunSeconds(0.2f);
  EXPECT_NEAR(scene.ReloadPanel().alpha, 1, 1e-5f);
  scene.RunSeconds(0.3f);
  scene.PressR();
  EXPECT_EQ(scene.audio().PlayCount(kReloadSound), 1);

  // 1 + 12 + 18 + 1 + 33 = 65 frames; a reload restarted by the second R would still be running.
  scene.RunSeconds(0.55f);  // just past the first reload's second
  EXPECT_EQ(scene.gun().bulletNum, 5);
  const float last = scene.ReloadSlider().value;
  scene.RunSeconds(0.4f);
  EXPECT_EQ(scene.ReloadSlider().value, last);
  EXPECT_NEAR(scene.ReloadPanel().alpha, 0, 1e-5f);
}

TEST(ReloadBar, BarSwitchedOffMidReloadStartsAFreshReloadWhenBackOn) {
  ReloadScene scene;
  scene.PressR();
  scene.RunSeconds(0.5f);
  scene.Ui("装弹条").SetActive(false);
  scene.Run(1);
  scene.Ui("装弹条").SetActive(true);
  scene.RunSeconds(1.1f);
  EXPECT_EQ(scene.audio().PlayCount(kReloadSound), 2);
  EXPECT_EQ(scene.gun().bulletNum, 5) << "the clip is not left empty for good";
}

TEST(ReloadBar, FillReloadsEvenWithTheBarsBehaviourSwitchedOff) {
  ReloadScene scene;
  // Switches off the component and leaves its object active, unlike the test above, so the reload
  // goes on.
  scene.Ui("装弹条").GetComponent<装弹条>()->SetEnabled(false);
  scene.PressR();
  scene.RunSeconds(1.1f);
  EXPECT_EQ(scene.gun().bulletNum, 5);
}

TEST(ReloadBar, FloatsAboveThePlayer) {
  ReloadScene scene;
  scene.character.body->SetPosition({2, -1, 0});
  scene.Run(1);
  // The bar sits 0.7 above the body: -1 + 0.7 = -0.3.
  EXPECT_EQ(scene.Ui("装弹条").position(), (engine::Vec3{2, -0.3f, 0}));
}

}  // namespace
}  // namespace game::weapon_test
