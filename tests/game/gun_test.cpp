/*
 * Fires the gun in a small scene and reads the result from the bullets in flight, the clip, the
 * sounds played and the gun's rotation. GunScene gives a plain gun aimed along +x. A test changes
 * the fields it cares about, pushes mouse, stick or key input, and then runs frames. The settings
 * go in before the first frame, because the gun takes its full clip and passes on its health when
 * it starts. Each row of a table builds its own scene, so no cooldown or bullet carries over.
 */
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "game/player/aim_assist.h"
#include "tests/broken_contracts.h"
#include "game/settings/game_settings.h"
#include "tests/game/weapon_scene.h"

namespace game::weapon_test {
namespace {

class GunScene : public WeaponScene {
 public:
  GunScene() {
    // The template is made first because the gun's bullet is looked up by its name below.
    MakeBulletTemplate();
    character = MakeCharacter(true);
    Gun& gun = *character.gun;
    gun.bullet = world.FindTemplate("Bullet");
    gun.fullBulletNum = 10;
    // Ten seconds is longer than the tests run, so a held trigger gives a single volley unless a
    // test shortens this.
    gun.shootCD = 10;
    gun.fillTime = 1;
    gun.multiBulletNum = 1;
    gun.fireNum = 1;
    gun.extraFireCD = 0.1f;
    gun.fireAngle = 10;
    gun.damage = 5;
    gun.bulletScale = 1;
    gun.distance = 9;
    gun.health = 45;
    // With the mouse straight to the right the aim is at 0 degrees, so the flight angles are the
    // fan's own offsets.
    PointMouseAt(8, 0);
  }

  void HoldMouse(bool held) { engine.input().PushMouseButton(0, held); }

  // Flight angles in degrees of the bullets in the air, ascending.
  std::vector<float> FlightAngles() const {
    std::vector<float> angles;
    for (子弹* bullet : BulletsInFlight()) {
      engine::Vec2 v = bullet->object().GetComponent<engine::RigidBody>()->velocity;
      angles.push_back(std::atan2(v.y, v.x) * 180 / std::numbers::pi_v<float>);
    }
    // Sorting makes the result independent of the order in which the bullets were fired or listed.
    std::sort(angles.begin(), angles.end());
    return angles;
  }

  Character character;
  Gun& gun() { return *character.gun; }
};

TEST(Gun, FanSpreadsBulletsByFireAngleAndShiftsEvenFansByHalfTheCount) {
  struct Case {
    int bullets;
    std::vector<float> angles;
  };
  // An even fan starts at minus half the count × the angle, plus half the count in degrees. Four
  // bullets start at -20 + 2 = -18 and go on in steps of 10. An odd fan has its middle bullet on
  // the aim.
  const Case cases[] = {{3, {-10, 0, 10}}, {2, {-9, 1}}, {4, {-18, -8, 2, 12}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bullets);
    GunScene scene;
    scene.gun().multiBulletNum = c.bullets;
    scene.HoldMouse(true);
    scene.Run(2);  // fire, then the new bullets' first flying step
    std::vector<float> angles = scene.FlightAngles();
    ASSERT_EQ(angles.size(), c.angles.size());
    for (std::size_t i = 0; i < angles.size(); ++i) EXPECT_NEAR(angles[i], c.angles[i], 1e-3f);
  }
}

TEST(Gun, ElementChanceCoversRollsUpToItsWholePart) {
  struct Case {
    float chance;
    int roll;
    bool covers;
  };
  // A roll is covered when it is not above the chance: 12.5 takes in 12 but not 13. Chances past
  // 100 cover the highest roll and those at or below 0 not even a 1.
  const Case cases[] = {{100, 100, true}, {250, 100, true}, {0, 1, false}, {-5, 1, false},
                        {12.5f, 12, true}, {12.5f, 13, false}};
  for (const Case& c : cases) EXPECT_EQ(Gun::ChanceCovers(c.chance, c.roll), c.covers) << c.chance << " vs " << c.roll;

  // Each flag comes from its own chance.
  GunScene scene;
  scene.gun().multiBulletNum = 5;
  // Chances of 100 and more, or below 0, leave nothing to the dice, so each of the five bullets
  // must carry the same flags.
  scene.gun().thunderProba = 100;
  scene.gun().blackProba = 100;
  scene.gun().iceProba = 250;
  scene.gun().fireProba = -5;
  scene.HoldMouse(true);
  scene.Run(1);
  ASSERT_EQ(scene.BulletsInFlight().size(), 5u);
  for (子弹* bullet : scene.BulletsInFlight()) {
    EXPECT_TRUE(bullet->isThunder && bullet->isBlack && bullet->isIce);
    EXPECT_FALSE(bullet->isWhite || bullet->isFire);
  }
}

TEST(Gun, EachVolleyTakesOneFromTheClipHoweverManyShotsAndBullets) {
  struct Case {
    int fireNum, multiBulletNum;
    std::size_t bullets;
    int sounds;
  };
  // Two shots of three give six bullets and two sounds. A volley of no shots is silent, and shots
  // of no bullets still sound, yet both take one from the clip.
  const Case cases[] = {{2, 3, 6, 2}, {0, 3, 0, 0}, {2, 0, 0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.fireNum << " shots of " << c.multiBulletNum);
    GunScene scene;
    scene.gun().fireNum = c.fireNum;
    scene.gun().multiBulletNum = c.multiBulletNum;
    scene.gun().shootCD = 1;
    scene.HoldMouse(true);
    // The second shot follows the first by 0.1 s, so both are out.
    scene.RunSeconds(0.5f);  // longer than the volley, shorter than the cooldown
    EXPECT_EQ(scene.BulletsInFlight().size(), c.bullets);
    EXPECT_EQ(scene.audio().PlayCount(kShotSound), c.sounds);
    EXPECT_EQ(scene.gun().bulletNum, 9);
    EXPECT_EQ(scene.ClipLabel().text, "9");
  }
}

TEST(Gun, TouchTriggerNeedsBothAxesTouchIgnoresTheMouseAndAGamepadStickFiresInMouseMode) {
  struct Case {
    const char* name;
    bool mobile;
    engine::Vec2 stick;
    bool mouseHeld;
    bool fires;
  };
  // In touch mode both axes have to be off zero before the gun fires, so a stick pushed exactly
  // along one axis only aims. In mouse mode one axis is enough.
  const Case cases[] = {
      {"stick along x", true, {1, 0}, false, false},
      {"stick along y", true, {0, 1}, false, false},
      {"stick diagonal", true, {0.6f, 0.6f}, false, true},
      {"mouse in touch mode", true, {0, 0}, true, false},
      // In mouse mode the on-screen sticks are hidden: only a gamepad's stick moves them.
      {"gamepad stick in mouse mode", false, {0.6f, 0.0f}, false, true},
      {"mouse in mouse mode", false, {0, 0}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GunScene scene;
    scene.character.player->isMobile = c.mobile;
    scene.ShootStick().SetValue(c.stick);
    scene.HoldMouse(c.mouseHeld);
    scene.Run(3);
    EXPECT_EQ(!scene.BulletsInFlight().empty(), c.fires);
  }
}

TEST(Gun, TouchAimTurnsTheGunEvenWithoutFiring) {
  GunScene scene;
  scene.character.player->isMobile = true;
  // The stick points down, at -90 degrees. The gun's rotation is 90 less than the aim, which makes
  // -180.
  scene.ShootStick().SetValue({0, -1});
  scene.Run(1);
  // The gun's art points along its local y axis.
  EXPECT_NEAR(scene.gun().object().rotation(), -180, 1e-3f);
  scene.ShootStick().SetValue({0, 0});
  scene.Run(1);
  EXPECT_NEAR(scene.gun().object().rotation(), -180, 1e-3f) << "a released stick keeps the aim";
}

// The stick aims along +x (the gun's rotation −90°); the assist's cone is 12° either side, its
// reach 7 units, and it turns the aim 0.6 of the way to the nearest enemy inside.
TEST(Gun, TouchAimAssistTurnsTheAimTowardsTheNearestEnemyInItsConeAndOnlyWhenOn) {
  struct Target {
    float degrees, distance;
    const char* tag = "enemy";
    bool active = true;
  };
  struct Case {
    const char* name;
    bool assistOn;
    bool mobile;
    std::vector<Target> targets;
    float rotation;
  };
  // An enemy 10 degrees off turns the aim by 0.6 × 10 = 6, from -90 to -84. Of the two in the cone
  // the one at distance 3 wins: 0.6 × -6 = -3.6 gives -93.6.
  const Case cases[] = {
      {"assist off", false, true, {{10, 5}}, -90},
      {"an enemy inside the cone", true, true, {{10, 5}}, -84},
      {"the boss inside the cone", true, true, {{10, 5, "boss"}}, -84},
      {"outside the cone", true, true, {{20, 5}}, -90},
      {"beyond reach", true, true, {{10, 9}}, -90},
      {"an inactive enemy", true, true, {{10, 5, "enemy", false}}, -90},
      {"another tag", true, true, {{10, 5, "Untagged"}}, -90},
      {"the nearer of two", true, true, {{8, 6}, {-6, 3}}, -93.6f},
      {"a gamepad stick in mouse play", true, false, {{10, 5}}, -90},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GunScene scene;
    scene.Ui("射击摇杆").AddComponent<AimAssist>();
    // The assist follows this setting, so the first row has the component in place but switched
    // off.
    scene.engine.settings().Set(settings::kTouchAimAssist, c.assistOn ? 1 : 0);
    scene.character.player->isMobile = c.mobile;
    for (const Target& t : c.targets) {
      engine::SceneObject& target = scene.world.CreateObject("Target");
      target.SetTag(t.tag);
      // The targets are placed round the origin by angle and distance, with 0 degrees along the
      // stick's aim.
      const float radians = t.degrees * 3.14159265f / 180;
      target.SetPosition({t.distance * std::cos(radians), t.distance * std::sin(radians), 0});
      target.SetActive(t.active);
    }
    scene.ShootStick().SetValue({1, 0});
    scene.Run(1);
    EXPECT_NEAR(scene.gun().object().rotation(), c.rotation, 1e-3f);
  }
}

TEST(Gun, EmptyClipReloadsInTheSameFrameAndRefillsAfterFillTime) {
  GunScene scene;
  // Without a cooldown each frame fires one volley, so the three frames below empty a clip of
  // three.
  scene.gun().shootCD = 0;
  scene.gun().fullBulletNum = 3;
  scene.HoldMouse(true);
  scene.Run(1);
  EXPECT_EQ(炮塔槽::Instance()->health, 45) << "the character's health goes to the crystal";
  scene.Run(2);
  EXPECT_EQ(scene.BulletsInFlight().size(), 3u) << "a cooldown of 0 fires every frame";
  EXPECT_EQ(scene.ClipLabel().text, "0");
  EXPECT_EQ(scene.audio().PlayCount(kReloadSound), 1) << "the volley that empties the clip starts the reload";

  // The trigger is let go so that no volley is taken from the refilled clip before it is counted.
  scene.HoldMouse(false);
  // 0.9 s is just short of the fill time of 1 s, and 0.2 s more takes it past.
  scene.RunSeconds(0.9f);
  EXPECT_EQ(scene.gun().bulletNum, 0);
  scene.RunSeconds(0.2f);
  EXPECT_EQ(scene.gun().bulletNum, 3);
  EXPECT_EQ(scene.ClipLabel().text, "3");
}

TEST(Gun, RWithAFullClipEmptiesAndReloadsIt) {
  GunScene scene;
  // One frame lets the gun start and fill its clip before the key is pressed.
  scene.Run(1);
  scene.engine.input().PushKey(engine::Key::R, true);
  scene.Run(1);
  EXPECT_EQ(scene.gun().bulletNum, 0);
  EXPECT_EQ(scene.audio().PlayCount(kReloadSound), 1);
  scene.HoldMouse(true);
  scene.RunSeconds(0.5f);
  EXPECT_TRUE(scene.BulletsInFlight().empty()) << "no volley while reloading";
  // 1.1 s after the key the clip is full again, and the long cooldown allows only one volley by
  // then.
  scene.RunSeconds(0.6f);
  EXPECT_EQ(scene.gun().bulletNum, 9) << "refilled to 10, then one volley";
}

// A gambler whose list is empty fires its plain bullet; a gun with no bullet template fires none.
TEST(Gun, MissingBulletTemplatesFireWhatIsThereWithoutCrashing) {
  GunScene gambler;
  gambler.gun().isGambler = true;
  gambler.gun().bulletList.clear();
  gambler.HoldMouse(true);
  gambler.Run(2);
  EXPECT_EQ(gambler.FlightAngles().size(), 1u);

  GunScene unarmed;
  unarmed.gun().bullet = engine::TemplateRef();
  unarmed.HoldMouse(true);
  unarmed.Run(2);
  EXPECT_TRUE(unarmed.FlightAngles().empty());

  // A template without the bullet behaviour (the data check refuses it) is never taken, and the
  // broken contract says which.
  GunScene misfit;
  misfit.gun().bullet = &misfit.world.CreateTemplate("Rock");
  misfit.HoldMouse(true);
  // The collector has to exist before the frames run, since it gathers the messages raised during
  // its lifetime.
  test_support::BrokenContracts broken;
  misfit.Run(2);
  // A bullet pool is named after its template, so a missing RockPool shows that the gun never
  // asked for a Rock.
  EXPECT_EQ(misfit.world.FindPath("ObjectPool/RockPool"), nullptr);
  // The check stops the test on an empty list, because the next line reads the first message.
  ASSERT_FALSE(broken.messages.empty());
  EXPECT_EQ(broken.messages[0], "the bullet template \"Rock\" has no 子弹");
}

}  // namespace
}  // namespace game::weapon_test
