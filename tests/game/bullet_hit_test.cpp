/*
 * Checks what a bullet does to the enemies it touches, and what the halos and black holes do in
 * turn. The tests don't wait for physics to find a contact: they launch a bullet or place an area
 * effect, pass a collider straight to OnTriggerEnter, then read back health, stacks and body
 * state. Settings on the shared gun have to be in place before the hit they are meant to change.
 * Effects that unfold over time are stepped afterwards.
 */
#include "enemy_scene.h"

namespace game {
namespace {

class BulletHits : public EnemyScene {
 protected:
  // Delivers the contact by hand, so the order of the hits is the order of the calls, wherever the
  // bullet has flown.
  void Hit(子弹& shot, Afflicted& target) { shot.OnTriggerEnter(ColliderOf(target)); }
};

// `across` 2: through two, stopped at the third; elements at the first only, damage at all.
TEST_F(BulletHits, APiercingBulletSetsOffItsElementsOnlyAtTheFirstEnemy) {
  Enemy& a = Spawn({1, 0, 0});
  Enemy& b = Spawn({2, 0, 0});
  Enemy& c = Spawn({3, 0, 0});
  子弹& shot = Launch({0, 0, 0}, {1, 0}, 2);
  shot.isFire = shot.isIce = shot.isWhite = true;
  for (Enemy* e : {&a, &b, &c}) Hit(shot, *e);
  EXPECT_EQ(a.fireNum, 1);
  EXPECT_EQ(a.iceNum, 1);
  EXPECT_EQ(b.fireNum + b.iceNum + c.fireNum + c.iceNum, 0);
  EXPECT_EQ(ActiveCount("Halo"), 1);
  EXPECT_FLOAT_EQ(b.health, 90);
  EXPECT_FLOAT_EQ(c.health, 90);
  auto* body = shot.object().GetComponent<engine::RigidBody>();
  EXPECT_EQ(body->constraints, engine::BodyConstraints::FreezePosition) << "stopped at the third";
  RunSeconds(0.4f);
  EXPECT_FALSE(shot.object().activeSelf());
}

TEST_F(BulletHits, FrostStacksStopAtFiveAndEveryFrostHitRestartsTheTimer) {
  struct Case {
    int before, after;
  };
  for (const Case& c : {Case{4, 5}, Case{5, 5}}) {
    Enemy& enemy = Spawn({1, 0, 0});
    enemy.iceNum = c.before;
    // Starts below 3 so that a restart shows. The case 5 → 5 proves that the timer restarts even
    // when no stack is added.
    enemy.iceTimer = 0.5f;
    子弹& shot = Launch({0, 0, 0});
    shot.isIce = true;
    Hit(shot, enemy);
    EXPECT_EQ(enemy.iceNum, c.after);
    EXPECT_FLOAT_EQ(enemy.iceTimer, 3);
  }
}

TEST_F(BulletHits, BurningStacksStopAtTheGunsMaximum) {
  gun->fireMax = 2;
  Enemy& enemy = Spawn({1, 0, 0});
  // Takes a new bullet for each hit, since a bullet sets off its elements at its first enemy only.
  // The stacks run 1, 2, 2.
  for (int i = 0; i < 3; ++i) {
    子弹& shot = Launch({0, 0, 0});
    shot.isFire = true;
    Hit(shot, enemy);
  }
  EXPECT_EQ(enemy.fireNum, 2);
}

// The first strike and the elements come before the bullet's own damage.
TEST_F(BulletHits, ThunderStrikesTheFirstTargetAtOnceAndThenEveryFifteenHundredths) {
  // Two extra strikes make three of 6 in all, one of them in the hit itself. Health runs 100 − 6 −
  // 10 = 84, then 78 and 72; the last wait shows that no fourth strike follows.
  gun->extraThunderNum = 2;
  Enemy& enemy = Spawn({1, 0, 0});
  子弹& shot = Launch({0, 0, 0}, {1, 0}, 5);
  shot.isThunder = true;
  Hit(shot, enemy);
  EXPECT_FALSE(shot.isThunder);
  EXPECT_FLOAT_EQ(enemy.health, 100 - 6 - 10);
  const auto numbers = Active("Number");
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(audio().PlayCount(kStrikeSound), 1);
  RunSeconds(0.16f);
  EXPECT_FLOAT_EQ(enemy.health, 78);
  RunSeconds(0.15f);
  EXPECT_FLOAT_EQ(enemy.health, 72);
  RunSeconds(0.3f);
  EXPECT_FLOAT_EQ(enemy.health, 72);
}

TEST_F(BulletHits, OnlyEnemiesAndTheBossCount) {
  engine::SceneObject& home = world.CreateObject("Home");
  home.SetTag("home");
  auto& collider = home.AddComponent<engine::TriggerCircle>();
  // With `across` 0 a counted hit would stop the bullet at once, so the unspent fire flag and the
  // unfrozen body both show that the contact was ignored.
  子弹& shot = Launch({0, 0, 0}, {1, 0}, 0);
  shot.isFire = true;
  shot.OnTriggerEnter(collider);
  EXPECT_TRUE(shot.isFire);
  EXPECT_NE(shot.object().GetComponent<engine::RigidBody>()->constraints, engine::BodyConstraints::FreezePosition);
}

TEST_F(BulletHits, ABlackHoleMadeWithNoExtraSizeHasForceAndRadiusTwoAndAHalf) {
  Enemy& enemy = Spawn({1, 0, 0});
  子弹& shot = Launch({0, 0, 0});
  shot.isBlack = true;
  Hit(shot, enemy);
  const auto holes = Active("Black");
  ASSERT_EQ(holes.size(), 1u);
  EXPECT_FLOAT_EQ(holes[0]->GetComponent<黑洞>()->force, 2.5f);
  EXPECT_FLOAT_EQ(holes[0]->GetComponent<engine::TriggerCircle>()->radius, 2.5f);
  EXPECT_FLOAT_EQ(holes[0]->GetComponent<黑洞>()->holeDamage(), 2);
  EXPECT_EQ(holes[0]->position(), enemy.object().position());
}

TEST_F(BulletHits, FrostToWhiteLeavesASecondHaloAtTheSamePlace) {
  gun->isIceToWhite = true;
  Enemy& enemy = Spawn({1, 0, 0});
  子弹& shot = Launch({0, 0, 0});
  shot.isWhite = shot.isIce = true;
  Hit(shot, enemy);
  const auto halos = Active("Halo");
  ASSERT_EQ(halos.size(), 2u);
  EXPECT_EQ(halos[0]->position(), halos[1]->position());
  EXPECT_FLOAT_EQ(halos[0]->GetComponent<光环>()->damage, 3);
}

class AreaEffects : public EnemyScene {
 protected:
  // Takes a hole from the pool without a bullet and gives it force 2.5, the value a bullet's hole
  // has with no extra size. Its place must be set before an enemy enters, because the pull depends
  // on it.
  黑洞& Hole(engine::Vec3 at) {
    engine::SceneObject& copy = pool->GetObject(*blackTemplate);
    copy.SetPosition(at);
    auto& hole = *copy.GetComponent<黑洞>();
    hole.force = 2.5f;
    return hole;
  }
};

TEST_F(AreaEffects, AHaloHurtsAndPushesAwayFromItsCentreButNotOneStandingOnIt) {
  Enemy& near = Spawn({1, 0, 0});
  Enemy& centre = Spawn({0, 0, 0});
  光环::Spawn(*haloTemplate, {0, 0, 0}, 3, 1);
  auto& halo = *Active("Halo")[0]->GetComponent<光环>();
  halo.OnTriggerEnter(ColliderOf(near));
  halo.OnTriggerEnter(ColliderOf(centre));
  EXPECT_FLOAT_EQ(near.health, 97);
  EXPECT_FLOAT_EQ(centre.health, 97);
  Run(1);
  EXPECT_FLOAT_EQ(near.object().GetComponent<engine::RigidBody>()->velocity.x, 3) << "(4 − resistance 1) away";
  EXPECT_TRUE(centre.canMove) << "zero direction, no push";
}

// The pull is a knock-back, which gives the walk back after 0.3 s; an enemy caught at the very
// centre is not pushed and stays held until the hole lets go at 1.5 s.
TEST_F(AreaEffects, ABlackHolePullsEnemiesInAndHoldsOneAtItsCentre) {
  Enemy& pulled = Spawn({2, 0, 0});
  Enemy& held = Spawn({0, 0, 0});
  黑洞& hole = Hole({0, 0, 0});
  // The hole is at x = 0 and the enemy at 2, so the pull is −2 × 1.5 = −3: it grows with the
  // distance.
  const float distance = pulled.object().position().x;
  hole.OnTriggerEnter(ColliderOf(pulled));
  hole.OnTriggerEnter(ColliderOf(held));
  EXPECT_FALSE(pulled.canMove);
  EXPECT_FLOAT_EQ(pulled.health, 98);
  EXPECT_FLOAT_EQ(held.health, 98);
  EXPECT_FLOAT_EQ(pulled.object().GetComponent<engine::RigidBody>()->velocity.x, -distance * 1.5f) << "(hole − enemy) × (2.5 − 1)";
  RunSeconds(0.3f);
  EXPECT_TRUE(pulled.canMove);
  // 0.3 + 1.1 = 1.4 s is still short of the hole's 1.5 s; the next 0.15 s goes past it.
  RunSeconds(1.1f);
  EXPECT_FALSE(held.canMove);
  RunSeconds(0.15f);
  EXPECT_TRUE(held.canMove);
}

TEST_F(AreaEffects, FrostEmpowersTheBlackHoleOnlyWithTheSkillAndAFrostStack) {
  struct Case {
    bool skill;
    int frost;
    float health, speed;
  };
  // The first case fits doubled damage, 2 × 2 = 4, and doubled force less the resistance, 2 × 2.5
  // − 1 = 4. The other two each lack one condition and keep damage 2 and factor 1.5.
  for (const Case& c : {Case{true, 1, 96, -2 * 4}, Case{true, 0, 98, -2 * 1.5f}, Case{false, 3, 98, -2 * 1.5f}}) {
    gun->isIceBuffBlack = c.skill;
    Enemy& enemy = Spawn({2, 0, 0});
    enemy.iceNum = c.frost;
    enemy.iceTimer = 3;
    Hole({0, 0, 0}).OnTriggerEnter(ColliderOf(enemy));
    Run(1);
    EXPECT_FLOAT_EQ(enemy.health, c.health) << "skill " << c.skill << ", frost " << c.frost;
    EXPECT_FLOAT_EQ(enemy.object().GetComponent<engine::RigidBody>()->velocity.x, c.speed);
    pool->PushObject(enemy.object());
  }
}

TEST_F(AreaEffects, BlackToWhiteLeavesAHaloOfTwiceTheDamageAndForce) {
  // The case without the skill runs first, so its count of zero can't be upset by a halo left from
  // the other. With the skill the halo has 2 × 3 = 6 damage and 2 × 4 = 8 force.
  for (bool skill : {false, true}) {
    gun->isBalckToWhite = skill;
    黑洞& hole = Hole({1, 2, 0});
    hole.Destroy();
    EXPECT_FALSE(hole.object().activeSelf());
    const auto halos = Active("Halo");
    ASSERT_EQ(halos.size(), skill ? 1u : 0u);
    if (!skill) continue;
    auto& halo = *halos[0]->GetComponent<光环>();
    EXPECT_FLOAT_EQ(halo.damage, 6);
    EXPECT_FLOAT_EQ(halo.force, 8);
    EXPECT_EQ(halo.whiteColor, (engine::Color{1, 1, 1, 1}));
    EXPECT_EQ(halos[0]->position(), (engine::Vec3{1, 2, 0}));
  }
}

}  // namespace
}  // namespace game
