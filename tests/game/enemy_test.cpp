/*
 * These tests put pooled enemies into the small fight and act on them directly, by Hurt, by
 * OnTriggerEnter or by writing fields, instead of waiting for real collisions. Effects of a hit,
 * such as orbs, numbers and shards, are read straight after the call, while velocity and sprites
 * are read after a step has run. A killed or leaving enemy stays active for about a second before
 * it returns to the pool, so many tests run slightly past that. The last test adds a player and
 * turret templates to check the Engineer's builds.
 */
#include <cmath>

#include "enemy_scene.h"
#include "heat_scene.h"
#include "game/turrets/engineer.h"
#include "game/turrets/level_up_banner.h"
#include "game/turrets/turret.h"
#include "game/turrets/turret_level_label.h"

namespace game {
namespace {

// Adds nothing to the scene; it gives the tests their suite name and KnockBack a base to extend.
class EnemyCore : public EnemyScene {};

TEST_F(EnemyCore, WalksToTheCrystalSlowedByFrost) {
  Enemy& enemy = Spawn({4, 0, 0});
  Run(1);
  EXPECT_FLOAT_EQ(enemy.object().GetComponent<engine::RigidBody>()->velocity.x, -2);
  // Frost is written straight into the stacks and their timer, so no ice bullet is needed. Five
  // stacks leave a quarter of the walk: 2 * 0.25 = 0.5 towards the crystal.
  enemy.iceNum = 5;
  enemy.iceTimer = 3;
  Run(1);
  EXPECT_FLOAT_EQ(enemy.object().GetComponent<engine::RigidBody>()->velocity.x, -2 * 0.25f);
  EXPECT_TRUE(enemy.object().child(0)->activeSelf()) << "frost overlay while frozen";
}

TEST_F(EnemyCore, HealthStageSpriteAtTheThresholds) {
  Enemy& enemy = Spawn({5, 0, 0});
  struct Case {
    float health;
    const char* sprite;
  };
  // The edges are not symmetrical: "stage3" needs more than 75, while exactly 50 and exactly 25
  // still belong to the higher of their two stages.
  const Case cases[] = {{100, "stage3"}, {75.01f, "stage3"}, {75, "stage2"}, {50, "stage2"}, {49.99f, "stage1"},
                        {25, "stage1"},  {24.99f, "stage0"}, {0, "stage0"}};
  for (const Case& c : cases) {
    // Written directly rather than through Hurt, so the sprite for 0 can be read without a hit's
    // orbs and numbers.
    enemy.health = c.health;
    Run(1);
    EXPECT_EQ(enemy.object().GetComponent<engine::SpriteRenderer>()->sprite, c.sprite) << "health " << c.health;
  }
}

// Each enable adds survival time × growScale and keeps it: 10 + 20 + 30 over three enables.
TEST_F(EnemyCore, HealthGrowthAccumulatesOverEnables) {
  engine::SceneObject& copy = world.Instantiate(*enemyTemplate);
  Enemy& enemy = *copy.GetComponent<Enemy>();
  enemy.growScale = 0.1f;
  // Set again after the copy was made, so that the sum starts from a known 100 whatever happened
  // on creation.
  enemy.fullHealth = 100;
  for (float at : {100.0f, 200.0f, 300.0f}) {
    // Switching off first makes the next SetActive(true) a real enable, and the time is changed in
    // between so that the enable sees it. Full health goes 100, 110, 130, 160.
    copy.SetActive(false);
    timer->timer = at;
    copy.SetActive(true);
  }
  EXPECT_FLOAT_EQ(enemy.fullHealth, 160);
  EXPECT_FLOAT_EQ(enemy.health, 160);
}

// The Heat's enemy rungs, all at once: more health (shown in stages of the tougher whole), a
// faster walk, a harder hit on the crystal, one orb a kill, faster growth with time.
TEST_F(EnemyCore, AtHeatEnemiesComeTougherFasterHitHarderAndDropFewerOrbs) {
  // The health, speed and growth rungs multiply, while the damage and orb rungs add: 2 * 1.25 =
  // 2.5 for the walk, 2 + 1 = 3 for the hit on the crystal.
  AddHeatLadder(engine,
                {{HeatEffect::EnemyHealth, 1.5f}, {HeatEffect::EnemySpeed, 1.25f}, {HeatEffect::EnemyDamage, 1},
                 {HeatEffect::OrbsPerKill, -2}, {HeatEffect::EnemyGrowth, 2}},
                5);
  engine.Step();
  timer->timer = 100;
  Enemy& enemy = Spawn({4, 0, 0});
  EXPECT_FLOAT_EQ(enemy.health, 150) << "100 with no growth set, half again";
  Run(1);
  EXPECT_FLOAT_EQ(enemy.object().GetComponent<engine::RigidBody>()->velocity.x, -2.5f);
  // Measured against the plain 100 this would be full health and "stage3"; "stage2" shows that the
  // sprite uses the raised whole.
  enemy.health = 100;
  Run(1);
  EXPECT_EQ(enemy.object().GetComponent<engine::SpriteRenderer>()->sprite, "stage2") << "two thirds of 150";
  EXPECT_EQ(enemy.HitOnCrystal(), 3);
  // A plain kill drops one to three orbs, so two fewer would give -1 to 1. Several kills make it
  // likely that the lower limit of one is really reached.
  for (int kill = 0; kill < 5; ++kill) {
    Enemy& victim = Spawn({5, static_cast<float>(kill), 0});
    // Orbs from earlier kills may still be active, so only the difference made by this kill
    // counts.
    const int before = ActiveCount("Orb");
    victim.Hurt({1, 0, 0}, 5, 1000, {1, 1, 1, 1});
    EXPECT_EQ(ActiveCount("Orb") - before, 1) << "never fewer than one";
  }
  RunSeconds(2);  // the damage numbers run out
  engine::SceneObject& copy = world.Instantiate(*enemyTemplate);
  copy.SetActive(false);
  copy.GetComponent<Enemy>()->growScale = 0.1f;
  copy.SetActive(true);
  // This needs the timer to still read 100 after the steps above. The field holds growth alone,
  // 120; the health rung's 1.5 does not appear in it.
  EXPECT_FLOAT_EQ(copy.GetComponent<Enemy>()->fullHealth, 100 + 100 * 0.1f * 2) << "growth twice as fast";
}

TEST_F(EnemyCore, AHitThatLeavesExactlyZeroKillsOnceAndTheEnemyReturnsAfterASecond) {
  Enemy& enemy = Spawn({5, 0, 0});
  // The damage equals the full health, so this checks that 0 left counts as dead, not only a value
  // below it.
  enemy.Hurt({1, 0, 0}, 5, 100, {1, 1, 1, 1});
  EXPECT_TRUE(enemy.dying());
  const int orbs = ActiveCount("Orb");
  EXPECT_GE(orbs, 1);
  EXPECT_LE(orbs, 3);
  EXPECT_FALSE(ColliderOf(enemy).enabled());
  EXPECT_EQ(enemy.object().GetComponent<engine::RigidBody>()->constraints, engine::BodyConstraints::FreezePosition);

  enemy.Hurt({1, 0, 0}, 5, 10, {1, 1, 1, 1});
  EXPECT_EQ(ActiveCount("Orb"), orbs) << "a dying enemy only shows the number";
  EXPECT_EQ(ActiveCount("Number"), 2);

  // The two waits bracket the second: still active at 0.98 s, gone at 1.03 s.
  RunSeconds(0.98f);
  EXPECT_TRUE(enemy.object().activeSelf());
  RunSeconds(0.05f);
  EXPECT_FALSE(enemy.object().activeSelf());
  EXPECT_FALSE(enemy.dying());
  // The pool hands the same object out again, so collider, scale and constraints must be back to
  // normal or the next enemy would start out broken.
  EXPECT_TRUE(ColliderOf(enemy).enabled());
  EXPECT_FLOAT_EQ(enemy.object().localScale().x, 1);
  EXPECT_EQ(enemy.object().GetComponent<engine::RigidBody>()->constraints, engine::BodyConstraints::FreezeRotation);
}

// A stray strike after the enemy went back to the pool must not kill it a second time.
TEST_F(EnemyCore, NumbersStopAtTheirLimitOnScreenAndComeBackAsTheOthersGo) {
  // Set on the template before the first hit, so that the limit holds for every number in this
  // test.
  world.FindTemplate("Number")->GetComponent<伤害数字>()->maxShown = 3;
  Enemy& enemy = Spawn({4, 0, 0});
  enemy.canMove = false;
  // The group is looked up on each call, since it may not exist before the first number; without
  // it the count is 0.
  auto shownNumbers = [&] {
    const engine::SceneObject* group = world.Find("NumberPool");
    int shown = 0;
    if (group)
      for (const engine::SceneObject* number : group->children()) shown += number->activeSelf() ? 1 : 0;
    return shown;
  };
  // Five hits of 1 leave 95 of 100 health, so no death interferes, and the zero force causes no
  // knock-back.
  for (int i = 0; i < 5; ++i) enemy.Hurt({}, 0, 1, {1, 1, 1, 1});
  EXPECT_EQ(shownNumbers(), 3);
  RunSeconds(1.6f);
  EXPECT_EQ(shownNumbers(), 0);
  enemy.Hurt({}, 0, 1, {1, 1, 1, 1});
  EXPECT_EQ(shownNumbers(), 1) << "room again once the numbers have gone";
}

TEST_F(EnemyCore, HurtOnAnEnemyInThePoolIsIgnored) {
  Enemy& enemy = Spawn({5, 0, 0});
  enemy.Hurt({}, 0, 200, {1, 1, 1, 1});
  RunSeconds(1.1f);
  ASSERT_FALSE(enemy.object().activeSelf());
  // The death itself left orbs behind, so the later hit is compared with these counts and not with
  // 0.
  const int numbers = ActiveCount("Number"), orbs = ActiveCount("Orb");
  enemy.Hurt({}, 0, 10, {1, 1, 1, 1});
  EXPECT_FALSE(enemy.dying());
  EXPECT_EQ(ActiveCount("Orb"), orbs);
  EXPECT_EQ(ActiveCount("Number"), numbers);
}

// One push and the speed it should cause. The direction need not have length 1, as its length
// scales the speed.
struct KnockBackCase {
  engine::Vec3 dir;
  float force;
  float expectedSpeed;  // along x while knocked back; < 0: no knock-back
};

class KnockBack : public EnemyCore, public ::testing::WithParamInterface<KnockBackCase> {};

TEST_P(KnockBack, PushesByForceAboveResistanceForAThirdOfASecond) {
  const KnockBackCase c = GetParam();
  Enemy& enemy = Spawn({5, 0, 0});
  enemy.Hurt(c.dir, c.force, 1, {1, 1, 1, 1});
  auto* body = enemy.object().GetComponent<engine::RigidBody>();
  // With no direction and no force the enemy must keep walking, so there is no speed to check.
  if (c.expectedSpeed < 0) {
    EXPECT_TRUE(enemy.canMove);
    return;
  }
  EXPECT_FALSE(enemy.canMove);
  Run(1);
  // The speed is the force above the resistance, but at least 0.1, times the direction: 5 - 1 = 4;
  // 0.5 gives the minimum 0.1; 1.05 - 1 = 0.05 is raised to 0.1, and the direction of length 2
  // makes it 0.2.
  EXPECT_FLOAT_EQ(body->velocity.x, c.expectedSpeed);
  RunSeconds(0.3f);
  EXPECT_TRUE(enemy.canMove);
  Run(1);
  EXPECT_FLOAT_EQ(body->velocity.x, -2) << "walking again";
}

// Resistance `Force` is 1: a push of 5 moves at 4, one at or below the resistance at 0.1.
INSTANTIATE_TEST_SUITE_P(Cases, KnockBack,
                         ::testing::Values(KnockBackCase{{1, 0, 0}, 5, 4}, KnockBackCase{{1, 0, 0}, 0.5f, 0.1f},
                                           KnockBackCase{{2, 0, 0}, 1.05f, 0.2f}, KnockBackCase{{}, 0, -1}));

TEST_F(EnemyCore, ReachingHomeHurtsTheBaseAndDropsNothing) {
  engine::SceneObject& home = world.CreateObject("Home");
  home.SetTag("home");
  auto& homeCollider = home.AddComponent<engine::TriggerCircle>();
  Enemy& enemy = Spawn({5, 0, 0});
  // Stacks that would become shards on a kill, so that the last check proves that reaching home is
  // not treated as one.
  enemy.iceNum = 3;
  enemy.OnTriggerEnter(homeCollider);
  // The enemy's damage of 2, taken from 30.
  EXPECT_EQ(base->health, 28);
  EXPECT_FALSE(ColliderOf(enemy).enabled());
  EXPECT_FALSE(enemy.dying());
  RunSeconds(1.1f);
  EXPECT_FALSE(enemy.object().activeSelf());
  EXPECT_EQ(ActiveCount("Orb"), 0);
  EXPECT_EQ(ActiveCount("Bullet"), 0) << "no frost shards";
}

TEST_F(EnemyCore, DeathReleasesOneFrostShardPerStack) {
  Enemy& enemy = Spawn({5, 0, 0});
  enemy.iceNum = 3;
  enemy.Hurt({}, 0, 100, {1, 1, 1, 1});
  // Read before any step runs, so no shard can have hit something or expired.
  const auto shards = Active("Bullet");
  ASSERT_EQ(shards.size(), 3u);
  for (engine::SceneObject* shard : shards) EXPECT_TRUE(shard->GetComponent<子弹>()->isIce);
}

// Killed while leaving: the second return to the pool must not hide the display a second time,
// after another enemy has taken it.
TEST_F(EnemyCore, AStatusDisplayIsHiddenOnlyOnceWhenTheEnemyIsKilledWhileLeaving) {
  engine::SceneObject& home = world.CreateObject("Home");
  home.SetTag("home");
  auto& homeCollider = home.AddComponent<engine::TriggerCircle>();
  Enemy& leaving = Spawn({5, 0, 0});
  const engine::ObjectRef display = leaving.stateShow;
  leaving.OnTriggerEnter(homeCollider);
  // Long enough for the display to be hidden, yet well short of the second the enemy needs to
  // leave, so the next hit still finds it active.
  RunSeconds(0.35f);
  ASSERT_FALSE(display->activeSelf()) << "hidden and back in the pool";
  leaving.Hurt({}, 0, 1000, {1, 1, 1, 1});

  // Spawned after the display was given back, so this enemy can receive the very object that the
  // first one used.
  Enemy& other = Spawn({-5, 0, 0});
  const engine::ObjectRef otherDisplay = other.stateShow;
  // Longer than the first hide took, so a second, wrong hide would have finished and shown up
  // here.
  RunSeconds(0.4f);
  EXPECT_TRUE(otherDisplay->activeSelf());
  EXPECT_EQ(other.stateShow, otherDisplay);
  EXPECT_EQ(otherDisplay->GetComponent<EnemyState>()->follow, other.object().ref());
}

// After each child a bound in [2, 5) is drawn: 2 children 1/3, 3 children 4/9, 4 children 2/9.
TEST_F(EnemyCore, SplitCountsFollowTheRedrawnBound) {
  engine::SceneObject& child = MakeEnemyTemplate("Slimelet", 5);
  engine::SceneObject& splitterObject = world.CreateObject("Splitter");
  auto& splitter = splitterObject.AddComponent<分裂敌人>();
  splitter.enemy = &child;
  constexpr int kDraws = 9000;
  int counts[5] = {};
  // A fixed seed makes the counts repeatable. The tolerance of 0.02 is about four standard
  // deviations for 9000 draws.
  engine.random().Seed(7);
  for (int i = 0; i < kDraws; ++i) {
    // With two children made, a bound of 2 stops it: 1/3. With three, a bound of 2 or 3 does: 2/3
    // * 2/3 = 4/9. The rest, 2/3 * 1/3 = 2/9, make a fourth, which no bound below 5 lets it pass.
    const int n = splitter.Divide();
    ASSERT_GE(n, 2);
    ASSERT_LE(n, 4);
    ++counts[n];
    // Giving the children back each round lets the pool reuse them and keeps the active list
    // short.
    for (engine::SceneObject* made : Active("Slimelet")) pool->PushObject(*made);
  }
  EXPECT_NEAR(counts[2] / double(kDraws), 1.0 / 3, 0.02);
  EXPECT_NEAR(counts[3] / double(kDraws), 4.0 / 9, 0.02);
  EXPECT_NEAR(counts[4] / double(kDraws), 2.0 / 9, 0.02);
}

TEST_F(EnemyCore, ASplitterDiesIntoPooledChildrenAroundIt) {
  engine::SceneObject& child = MakeEnemyTemplate("Slimelet", 5);
  engine::SceneObject& splitterTemplate = MakeEnemyTemplate("Splitter", 20);
  splitterTemplate.GetComponent<Enemy>()->isDivide = true;
  splitterTemplate.AddComponent<分裂敌人>().enemy = &child;
  Enemy& splitter = Spawn({3, 1, 0}, &splitterTemplate);
  splitter.Hurt({}, 0, 20, {1, 1, 1, 1});
  const auto children = Active("Slimelet");
  ASSERT_GE(children.size(), 2u);
  RunSeconds(0.25f);
  for (engine::SceneObject* c : children) {
    // Half a unit for the scatter around the parent, plus a walk at speed 2 for 0.3 s, a little
    // more than the 0.25 s that ran.
    EXPECT_LE(std::fabs(c->position().x - 3), 0.5f + 2 * 0.3f);
    EXPECT_FLOAT_EQ(c->GetComponent<Enemy>()->health, 5) << "each child at its own full health";
  }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Each of the Engineer's kills draws from 0 to 99 and leaves a build at 20 or less: 21 in 100.
TEST_F(EnemyCore, TheEngineersKillsLeaveATemporaryTurretAboutOneTimeInFive) {
  engine::SceneObject& label = world.CreateTemplate("Label");
  label.AddComponent<engine::TextLabel>();
  label.AddComponent<炮塔等级适应>();
  engine::SceneObject& banner = world.CreateTemplate("Banner");
  banner.AddComponent<engine::PanelAlpha>();
  banner.AddComponent<LevelUpBanner>();
  engine::SceneObject& turret = world.CreateTemplate("Gatling");
  auto& gatling = turret.AddComponent<炮塔>();
  gatling.levelText = &label;
  gatling.levelUpShow = &banner;
  Player& player = AddPlayer();
  auto& engineer = player.object().AddComponent<Engineer>();
  // With a single entry every build is a Gatling, so the search by name below finds them all.
  engineer.build = {&turret};
  // Builds left by 300 kills (each build lasts only a few seconds, so they are counted as made).
  auto buildsOf300Kills = [&] {
    int count = 0;
    for (int i = 0; i < 300; ++i) {
      // No step runs between the kill and the scan below, so a turret left by this kill has not
      // started yet. That is what tells it from earlier ones.
      Spawn({5, 0, 0}).Hurt({1, 0, 0}, 5, 1000, {1, 1, 1, 1});
      for (engine::SceneObject* root : world.roots())
        if (root->name() == "Gatling(Clone)" && !root->GetComponent<炮塔>()->started()) {
          EXPECT_TRUE(root->GetComponent<炮塔>()->isEngineBuild) << "set before its creation step";
          EXPECT_EQ(root->position(), (engine::Vec3{5, 0, 0}));
          ++count;
        }
      // Lets the enemy return to the pool and any new turret start, so the next round does not
      // count that turret again.
      RunSeconds(1.1f);
    }
    return count;
  };
  // The Engineer component is already there; only the player's flag differs between the two runs.
  EXPECT_EQ(buildsOf300Kills(), 0) << "only the Engineer leaves builds";
  player.isEngineer = true;
  const int builds = buildsOf300Kills();
  // 300 * 0.21 = 63 with a standard deviation of about 7, so the limits lie more than three
  // deviations away on both sides.
  EXPECT_GT(builds, 40);
  EXPECT_LT(builds, 90) << "about 63 of 300";
}

}  // namespace
}  // namespace game
