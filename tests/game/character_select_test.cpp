/*
 * Checks the passage from the character screen to the run. The screen opens zoomed in with the
 * character switched off; Ready starts a zoom-out during which the screen's parts leave and the
 * play panel appears. Order matters: the run timer, the player and the gun start in the first zoom
 * frame, the spawners only when the camera has reached the play size. The tests step by frames or
 * seconds and look at the scene at moments on either side of these changes.
 */
#include "selection_scene.h"

namespace game {
namespace {

class Selection : public SelectionScene {
 protected:
  void SetUp() override {
    SelectionScene::SetUp();
    engine.Step();
  }
  // Relies on the order of children under the character: the player comes first, the gun second.
  Player& Movement() const { return *ranger->child(0)->GetComponent<Player>(); }
  Gun& TheGun() const { return *ranger->child(1)->GetComponent<Gun>(); }
};

TEST_F(Selection, OpensZoomedInWithTheCharacterSwitchedOffAndShowsTheGold) {
  EXPECT_EQ(Size(), 2.5f);
  EXPECT_EQ(reticle->localScale().x, 0.5f);
  EXPECT_FALSE(Movement().enabled());
  EXPECT_FALSE(TheGun().enabled());
  EXPECT_EQ(goldLabel->text, "1,000");
  base->Gold = 640;
  engine.Step();
  EXPECT_EQ(goldLabel->text, "640") << "the label follows the balance at once";
}

TEST_F(Selection, ReadyZoomsOutOverItsTimeToExactlyThePlaySizeThenSwitchesTheSpawnersOn) {
  selection->Ready();
  engine.Step();
  EXPECT_NEAR(Size(), 2.5f + 2.0f / 60, 1e-5f) << "the first zoom step is in the frame after Ready";
  // With the frame above this makes about 1.42 seconds. At the first step's rate of 2 units per
  // second the size is then near 2.5 + 2.83 = 5.33, just short of 5.4.
  RunSeconds(1.4f);
  EXPECT_LT(Size(), 5.4f);
  EXPECT_FALSE(spawners->activeSelf());
  RunSeconds(0.1f);
  EXPECT_EQ(Size(), 5.4f) << "set exactly at the end, whatever the last step overshot";
  EXPECT_TRUE(spawners->activeSelf());
  EXPECT_FALSE(selection->isSelect);
}

TEST_F(Selection, TheZoomRunsOnScaledTime) {
  selection->Ready();
  engine.Step();
  const float started = Size();
  // Stopped in the middle of the zoom, so the two real seconds that follow must leave the size
  // exactly as it was.
  engine.time().SetTimeScale(0);
  RunSeconds(2);
  EXPECT_EQ(Size(), started);
  engine.time().SetTimeScale(1);
  // Enough scaled time to finish the zoom, which shows that it carries on after a pause.
  RunSeconds(1.5f);
  EXPECT_EQ(Size(), 5.4f);
}

TEST_F(Selection, TheStartStepsRunOnceInTheFirstZoomFrame) {
  selection->Ready();
  engine.Step();
  EXPECT_TRUE(selection->isHide);
  EXPECT_TRUE(timer->isStart);
  EXPECT_TRUE(Movement().enabled());
  EXPECT_TRUE(TheGun().enabled());
  EXPECT_FALSE(stage->activeSelf());
  EXPECT_TRUE(panel->GetComponent<engine::PanelAlpha>()->takesPointer);
  EXPECT_FALSE(panel->FindChild("移动摇杆")->activeSelf()) << "mouse and keyboard: no on-screen joysticks";
  EXPECT_FALSE(panel->FindChild("射击摇杆")->activeSelf());

  // Pressed again during the zoom-out: nothing starts twice.
  timer->isStart = false;
  // Two results of the start steps are undone by hand, so a second run of those steps would show
  // by setting them again.
  stage->SetActive(true);
  selection->Ready();
  RunSeconds(0.5f);
  EXPECT_FALSE(timer->isStart);
  EXPECT_TRUE(stage->activeSelf());
  RunSeconds(1.5f);
  EXPECT_EQ(Size(), 5.4f);
  EXPECT_EQ(panel->GetComponent<engine::PanelAlpha>()->alpha, 1);
  EXPECT_EQ(reticle->localScale().x, 1);
}

TEST_F(Selection, TouchControlsShowTheJoysticksAndReachThePlayer) {
  // Set before Ready, since the start steps pass the choice on to the player and the joysticks.
  selection->isMobile = true;
  selection->Ready();
  engine.Step();
  EXPECT_TRUE(Movement().isMobile);
  EXPECT_TRUE(panel->FindChild("移动摇杆")->activeSelf());
  EXPECT_TRUE(panel->FindChild("射击摇杆")->activeSelf());
}

TEST_F(Selection, TheScreensPartsMoveByPositionAndTheScreenFadesButKeepsTheGoldCurrent) {
  // Taken before Ready, because the moves are checked as distances from where each part stood.
  const engine::Vec3 left = Part(0).position(), right = Part(1).position(), bottom = Part(3).position();
  selection->Ready();
  engine.Step();
  EXPECT_FALSE(Part(5).activeSelf()) << "the last part goes at once";
  RunSeconds(0.5f);
  EXPECT_EQ(camera->object().position(), (engine::Vec3{0, 0, -10}));
  RunSeconds(0.5f);
  EXPECT_FLOAT_EQ(Part(0).position().x, left.x - 10);
  EXPECT_FLOAT_EQ(Part(1).position().x, right.x + 10);
  EXPECT_EQ(Part(2).GetComponent<engine::PanelAlpha>()->alpha, 0);
  EXPECT_FLOAT_EQ(Part(3).position().y, bottom.y - 5);
  EXPECT_EQ(Part(4).GetComponent<engine::PanelAlpha>()->alpha, 0);
  EXPECT_EQ(Part(0).position().y, left.y);

  RunSeconds(0.6f);
  auto* alpha = screen->GetComponent<engine::PanelAlpha>();
  EXPECT_EQ(alpha->alpha, 0);
  EXPECT_FALSE(alpha->takesPointer);
  // The faded screen takes no pointer but stays active, and its gold label still updates in the
  // step below.
  EXPECT_TRUE(screen->activeSelf());
  base->Gold = 7;
  engine.Step();
  EXPECT_EQ(goldLabel->text, "7");
}

}  // namespace
}  // namespace game
