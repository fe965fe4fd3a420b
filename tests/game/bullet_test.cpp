/*
 * Follows a bullet from its launch back to the pool: scale cap, range, shrink, the gambler's
 * random changes and the end of the hit animation. Launch takes a copy from the pool and starts it
 * with Move, Run steps whole frames, and a finished bullet is inactive and counted by Idle.
 * Because copies are reused, some tests look at what a new launch overwrites and what it leaves as
 * it was.
 */
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/operation_invoker.h"
#include "tests/game/weapon_scene.h"

namespace game::weapon_test {
namespace {

class BulletScene : public WeaponScene {
 public:
  explicit BulletScene(float speed = 6) : prefab(MakeBulletTemplate("Bullet", speed)) {}

  // A bullet taken from the pool at the origin and launched along +x.
  子弹& Launch(float range, float scale = 1, engine::Vec2 dir = {1, 0}, float damage = 10) {
    engine::SceneObject& copy = ObjectPool::Instance()->GetObject(prefab);
    copy.SetPosition({0, 0, 0});
    子弹& bullet = *copy.GetComponent<子弹>();
    bullet.Move(dir, damage, scale, 0, range);
    return bullet;
  }
  std::size_t Idle() { return ObjectPool::Instance()->IdleCount("Bullet"); }

  engine::SceneObject& prefab;
};

TEST(Bullet, LaunchScaleIsCappedAtSevenAndLeavesTheFlagsAlone) {
  struct Case {
    float launch, expected;
  };
  for (const Case c : {Case{9, 7}, Case{7, 7}, Case{0.4f, 0.4f}}) {
    BulletScene scene;
    子弹& bullet = scene.Launch(5);
    bullet.isFire = true;
    // A second Move on the same object stands for its next launch from the pool.
    bullet.Move({1, 0}, 10, c.launch, 0, 5);
    EXPECT_EQ(bullet.object().localScale(), (engine::Vec3{c.expected, c.expected, c.expected})) << c.launch;
    EXPECT_TRUE(bullet.isFire) << "a flag stays until the next launcher sets it";
  }
}

TEST(Bullet, ExpiresOnlyWhenStrictlyBeyondItsRange) {
  struct Case {
    float range, reached;
    bool expires;
  };
  const Case cases[] = {{2, 2, false}, {2, 2.001f, true}, {0, 0, false}, {0, 0.001f, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "range " << c.range << ", at " << c.reached);
    // Speed 0 keeps the bullet where SetPosition puts it, so its distance is exactly the one in
    // the table. The 30 frames leave time for the shrink that comes before pooling.
    BulletScene scene(0);
    子弹& bullet = scene.Launch(c.range);
    bullet.object().SetPosition({c.reached, 0, 0});
    scene.Run(30);
    EXPECT_EQ(bullet.object().activeSelf(), !c.expires);
    EXPECT_EQ(scene.Idle(), c.expires ? 1u : 0u);
  }
}

TEST(Bullet, ExpiringBulletShrinksAtFullSpeedAndIsPooledAfterTheShrink) {
  BulletScene scene(6);
  子弹& bullet = scene.Launch(1);
  auto* body = bullet.object().GetComponent<engine::RigidBody>();
  int frames = 0;
  // At speed 6 a frame covers 0.1, so range 1 is passed after about ten frames, and the first
  // change of scale marks the start of the expiry. The cap of 60 ends the loop if it never comes.
  while (bullet.object().localScale().x == 1 && frames < 60) {
    scene.Run(1);
    ++frames;
  }
  ASSERT_LT(frames, 60) << "the expiry never began";
  EXPECT_GT(bullet.object().position().x, 1);

  const float startX = bullet.object().position().x;
  // Ten frames at speed 6 make 6 × 10 / 60 = 1, so the distance shows that the shrink doesn't slow
  // the bullet.
  scene.Run(10);
  EXPECT_EQ(body->velocity, (engine::Vec2{6, 0}));
  EXPECT_NEAR(bullet.object().position().x - startX, 1.0f, 1e-3f);
  EXPECT_GT(bullet.object().localScale().x, 0);
  EXPECT_TRUE(bullet.object().activeSelf());

  scene.Run(12);  // 0.35 s after the expiry began
  EXPECT_FALSE(bullet.object().activeSelf());
  EXPECT_EQ(scene.Idle(), 1u);
}

TEST(Bullet, ZeroDirectionStaysAndNeverReachesItsRange) {
  BulletScene scene;
  子弹& bullet = scene.Launch(0.5f, 1, {0, 0});
  // At speed 6 a moving bullet would pass range 0.5 within about six frames, so 120 leave no
  // doubt.
  scene.Run(120);
  EXPECT_EQ(bullet.object().position(), (engine::Vec3{0, 0, 0}));
  EXPECT_TRUE(bullet.object().activeSelf());
  EXPECT_EQ(bullet.object().localScale().x, 1);
}

TEST(Bullet, GamblerJittersTheFirstFlightAndKeepsOnlyTheSpeedAfterwards) {
  BulletScene scene(6);
  scene.MakeCharacter(false).player->isGambler = true;
  子弹& bullet = scene.Launch(100);
  scene.Run(1);
  const float jitteredSpeed = bullet.speed;
  const engine::Vec3 scale = bullet.object().localScale();
  EXPECT_GE(bullet.flightDamage(), 5);
  EXPECT_LE(bullet.flightDamage(), 15);
  EXPECT_NE(bullet.flightDamage(), 10);
  EXPECT_GE(jitteredSpeed, 0);
  EXPECT_LE(jitteredSpeed, 10);
  EXPECT_NE(jitteredSpeed, 6);
  EXPECT_TRUE(scale.x == scale.y && scale.y == scale.z) << "one offset for all three axes";
  EXPECT_GE(scale.x, 0.5f);
  EXPECT_LE(scale.x, 2);

  ObjectPool::Instance()->PushObject(bullet.object());
  // Move receives damage and scale at each launch, so they return to 10 and 1. The speed isn't
  // among its arguments and stays as the first flight left it.
  子弹& again = scene.Launch(100);
  // What follows has meaning only for the same copy; another one would have no earlier flight to
  // remember.
  ASSERT_EQ(&again, &bullet);
  scene.Run(1);
  EXPECT_EQ(again.flightDamage(), 10);
  EXPECT_EQ(again.object().localScale().x, 1);
  EXPECT_EQ(again.speed, jitteredSpeed);
}

TEST(Bullet, OrdinaryCharacterBulletsAreNotJittered) {
  BulletScene scene(6);
  scene.MakeCharacter(false);
  子弹& bullet = scene.Launch(100);
  scene.Run(1);
  EXPECT_EQ(bullet.flightDamage(), 10);
  EXPECT_EQ(bullet.speed, 6);
  EXPECT_EQ(bullet.object().localScale().x, 1);
}

TEST(Bullet, HitAnimationEndFreesTheBulletRestoresItsSpriteAndPoolsIt) {
  BulletScene scene;
  // Both components go on the template before the first launch, so that the pooled copy is made
  // with them.
  scene.prefab.AddComponent<engine::Animator>();
  scene.prefab.AddComponent<engine::SpriteRenderer>().sprite = "bolt";
  子弹& bullet = scene.Launch(100);
  scene.Run(1);
  auto* body = bullet.object().GetComponent<engine::RigidBody>();
  body->constraints = engine::BodyConstraints::FreezePosition;
  bullet.object().GetComponent<engine::SpriteRenderer>()->sprite = "bolt-burst";

  engine::OperationArgument time{engine::ArgKind::Float, 0.1f, {}};
  ASSERT_TRUE(engine::OperationInvoker::Invoke(bullet, "DestroyBull", time));
  // 0.1 s is six frames: after three the bullet still shows, after seven it is gone.
  scene.Run(3);
  EXPECT_TRUE(bullet.object().activeSelf()) << "stays visible for the given time";
  scene.Run(4);
  EXPECT_FALSE(bullet.object().activeSelf());
  EXPECT_EQ(body->constraints, engine::BodyConstraints::None);
  EXPECT_EQ(bullet.object().GetComponent<engine::SpriteRenderer>()->sprite, "bolt");
}

}  // namespace
}  // namespace game::weapon_test
