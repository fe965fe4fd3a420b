/*
 * Drives one AttackSense component frame by frame and checks camera shake, object shake and hit
 * pause by the state they leave behind: isShake, the camera's position, the sprites' drawOffset
 * and the engine's time scale. The fixture puts the camera and a boss at fixed places, so a test
 * can compare against known starts. Both shakes report through isShake, while the pause counts
 * real ticks and holds a running shake still.
 */
#include "game/core/attack_sense.h"

#include <cmath>

#include "engine/render/sprite_renderer.h"
#include "run_scene.h"

namespace game {
namespace {

float Distance(engine::Vec3 a, engine::Vec3 b) {
  const engine::Vec3 d = a - b;
  return std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
}

class HitFeedback : public RunScene {
 protected:
  void SetUp() override {
    RunScene::SetUp();
    AddTimer();
    camera = &engine::Camera::main(engine.world())->object();
    camera->SetPosition(cameraStart);
    sense = &world.CreateObject("打击感").AddComponent<AttackSense>();
    boss = &world.CreateObject("Boss");
    boss->SetPosition(bossStart);
  }
  const engine::Vec3 cameraStart{10, 0, -10};
  const engine::Vec3 bossStart{3, 4, 0};
  engine::SceneObject* camera = nullptr;
  engine::SceneObject* boss = nullptr;
  AttackSense* sense = nullptr;
};

TEST_F(HitFeedback, CameraShakeJittersAroundItsStartInDepthTooAndDropsOtherShakes) {
  sense->CameraShake(0.2f, 0.5f);
  EXPECT_TRUE(sense->isShake);
  sense->ObjShake(1, 1, *boss);

  bool movedInDepth = false;
  // Eight frames at 60 a second are about 0.13 s, inside the 0.2 s shake; the further 0.2 s below
  // carries it past its end.
  for (int frame = 0; frame < 8; ++frame) {
    EXPECT_LE(Distance(camera->position(), cameraStart), 0.5f + 1e-5f) << "offsets never drift";
    movedInDepth |= camera->position().z != cameraStart.z;
    engine.Step();
  }
  EXPECT_TRUE(movedInDepth);
  EXPECT_EQ(boss->position(), bossStart) << "the object shake was dropped";

  RunSeconds(0.2f);
  EXPECT_FALSE(sense->isShake);
  EXPECT_EQ(camera->position(), cameraStart);
}

// The object shake is drawn only: the boss walks, teleports and is hit where its rules put it.
TEST_F(HitFeedback, ObjectShakeJittersOnlyTheDrawingOfTheObjectAndItsChildren) {
  auto& body = boss->AddComponent<engine::SpriteRenderer>();
  auto& overlay = world.CreateObject("Frost", boss).AddComponent<engine::SpriteRenderer>();
  sense->ObjShake(0.1f, 0.15f, *boss);
  bool jittered = false;
  for (int frame = 0; frame < 4; ++frame) {
    // The boss walks 5 units before the step, so a shake that wrote back a remembered position
    // would show up as a difference from walked.
    boss->SetPosition(boss->position() + engine::Vec3{5, 0, 0});
    const engine::Vec3 walked = boss->position();
    engine.Step();
    EXPECT_EQ(boss->position(), walked) << "the shake never moves the object";
    EXPECT_LE(body.drawOffset.Length(), 0.15f + 1e-5f);
    EXPECT_EQ(overlay.drawOffset, body.drawOffset) << "its children tremble with it";
    jittered |= body.drawOffset != engine::Vec2{};
  }
  EXPECT_TRUE(jittered);
  RunSeconds(0.1f);
  EXPECT_EQ(body.drawOffset, engine::Vec2{});
  EXPECT_EQ(overlay.drawOffset, engine::Vec2{});
  EXPECT_FALSE(sense->isShake);

  sense->ObjShake(0, 0.15f, *boss);
  EXPECT_FALSE(sense->isShake) << "a shake of no duration ends in the call";
}

TEST_F(HitFeedback, ShakeOfADestroyedObjectEndsAndFreesTheService) {
  sense->ObjShake(1, 0.15f, *boss);
  world.Destroy(*boss);
  // The shake was asked to last a full second, so after two frames only the loss of its object can
  // have ended it.
  Run(2);
  EXPECT_FALSE(sense->isShake);
  sense->CameraShake(0.1f, 0.05f);
  EXPECT_TRUE(sense->isShake);
}

TEST_F(HitFeedback, HitPauseFreezesForRealTicksThenAlwaysResumesAtOne) {
  sense->HitPause(30);  // half a real second
  sense->CameraShake(0.1f, 0.05f);
  RunSeconds(0.4f);
  EXPECT_EQ(engine.time().timeScale(), 0);
  EXPECT_TRUE(sense->isShake) << "frozen frames do not run the shake down";

  sense->HitPause(30);
  // The first pause runs from 0 to 0.5 s, the second from 0.4 to 0.9 s. The next check comes at
  // 0.6 s and the last at 1.0 s, just past the end of one pause and then of the other.
  engine.time().SetTimeScale(0);  // some other pause holds the game
  RunSeconds(0.2f);
  EXPECT_EQ(engine.time().timeScale(), 1) << "the first pause ends at 1 while the second still waits";
  engine.time().SetTimeScale(0);
  RunSeconds(0.4f);
  EXPECT_EQ(engine.time().timeScale(), 1);
}

}  // namespace
}  // namespace game
