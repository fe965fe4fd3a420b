/*
 * Runs the player on touch-stick or keyboard input and checks velocity, facing and the footstep
 * sound, then that fields set before the first frame are kept. PlayerScene wraps a weapon scene
 * with one character and reads results from the character's body and the recorded audio calls.
 * Scenes are built inside the tests, so no input or sound carries over from one to the next.
 */
#include <algorithm>

#include "tests/game/weapon_scene.h"

namespace game::weapon_test {
namespace {

// Facing is the body's local scale: a negative x mirrors it to the right.
constexpr engine::Vec3 kFacingLeft{1, 1, 1};
constexpr engine::Vec3 kFacingRight{-1, 1, 1};

class PlayerScene : public WeaponScene {
 public:
  PlayerScene() : character(MakeCharacter(false)) {}

  Player& player() { return *character.player; }
  engine::Vec2 velocity() { return character.body->GetComponent<engine::RigidBody>()->velocity; }
  engine::Vec3 facing() { return character.body->localScale(); }
  void Key(engine::Key key, bool down) { engine.input().PushKey(key, down); }
  // Counts stops of any sound, so the footstep test needs a scene where nothing else is stopped.
  long StopCount() {
    const auto& records = audio().records();
    return std::count_if(records.begin(), records.end(),
                         [](const auto& r) { return r.call == engine::RecordingAudioDevice::Call::Stop; });
  }

  Character character;
};

TEST(Player, TouchStickSetsVelocityUnnormalisedAndFacingFollowsTheSignOfH) {
  struct Case {
    engine::Vec2 stick, velocity;
    engine::Vec3 facing;
  };
  // The speed is 4 times the stick with no normalising: half a push left gives -2, and (0.6, 0.8)
  // gives (2.4, 3.2). With h at 0 the facing set below stays.
  const Case cases[] = {
      {{0, 1}, {0, 4}, kFacingRight},  // straight up keeps the facing
      {{-0.5f, 0}, {-2, 0}, kFacingLeft},
      {{0.6f, 0.8f}, {2.4f, 3.2f}, kFacingRight},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.stick.x << ", " << c.stick.y);
    PlayerScene scene;
    scene.player().isMobile = true;
    scene.character.body->SetLocalScale(kFacingRight);
    scene.MoveStick().SetValue(c.stick);
    scene.Run(2);
    EXPECT_NEAR(scene.velocity().x, c.velocity.x, 1e-5f);
    EXPECT_NEAR(scene.velocity().y, c.velocity.y, 1e-5f);
    EXPECT_EQ(scene.facing(), c.facing);
  }
}

TEST(Player, KeyboardTurnsAtOnceWhileTheSmoothedAxisEasesTheSpeed) {
  PlayerScene scene;
  scene.Key(engine::Key::D, true);
  scene.Key(engine::Key::W, true);
  scene.RunSeconds(0.5f);
  EXPECT_EQ(scene.facing(), kFacingRight);
  scene.RunSeconds(1);
  EXPECT_EQ(scene.velocity(), (engine::Vec2{4, 4})) << "a diagonal is not normalised";

  scene.Key(engine::Key::D, false);
  scene.Key(engine::Key::W, false);
  scene.Key(engine::Key::A, true);
  // One frame after the reversal the speed must already be slightly negative; easing down from +4
  // would still leave it positive.
  scene.Run(1);
  EXPECT_EQ(scene.facing(), kFacingLeft);
  EXPECT_LT(scene.velocity().x, 0);
  EXPECT_GT(scene.velocity().x, -1) << "the smoothed axis starts from 0 on a reversal";

  scene.Key(engine::Key::A, false);
  scene.RunSeconds(1);
  EXPECT_EQ(scene.facing(), kFacingLeft) << "releasing the key keeps the facing";
  EXPECT_EQ(scene.velocity(), (engine::Vec2{0, 0}));
}

TEST(Player, FootstepsStartOnceWhenMovingAndStopOnceWhenStill) {
  PlayerScene scene;
  scene.player().isMobile = true;
  scene.MoveStick().SetValue({1, 0});
  scene.Run(30);
  EXPECT_EQ(scene.audio().PlayCount(kStepSound), 1);
  EXPECT_TRUE(scene.player().isPlay);

  scene.MoveStick().SetValue({0, 0});
  scene.Run(30);
  EXPECT_EQ(scene.StopCount(), 1);
  EXPECT_FALSE(scene.player().isPlay);

  // Straight down has h at 0, so this also shows that vertical movement alone starts the steps.
  scene.MoveStick().SetValue({0, -1});
  scene.Run(1);
  EXPECT_EQ(scene.audio().PlayCount(kStepSound), 2);
}

}  // namespace
}  // namespace game::weapon_test

namespace game::weapon_test {
namespace {

// Fields the scene data sets (here: set before the first frame) survive the creation steps.
TEST(PlayerAndGun, StartKeepsTheFieldsTheSceneDataSets) {
  WeaponScene scene;
  WeaponScene::Character character = scene.MakeCharacter(true);
  engine::Joystick& ownStick = scene.world.CreateObject("Own Stick").AddComponent<engine::Joystick>();
  character.player->moveJoy = &ownStick;
  character.gun->shootJoy = &ownStick;
  // A full clip of 10 beside 3 loaded rounds tells a kept value from a refill at the start.
  character.gun->fullBulletNum = 10;
  character.gun->bulletNum = 3;
  scene.Run(1);
  EXPECT_EQ(character.player->moveJoy.get(), &ownStick);
  EXPECT_EQ(character.gun->shootJoy.get(), &ownStick);
  EXPECT_EQ(character.gun->bulletNum, 3);
  EXPECT_EQ(character.player->rb.get(), character.body->GetComponent<engine::RigidBody>()) << "what is unset is found";
}

}  // namespace
}  // namespace game::weapon_test
