/*
 * Checks how burning, frost and thunder wear down an enemy, and how the status display beside it
 * follows. Each test spawns an enemy through the shared scene, writes stack counts or timers
 * straight onto it or starts its thunder sequence, then lets game time run and reads health,
 * counts, sounds and icons. The gun's fields switch the thunder and fire upgrades, so they are set
 * before the sequence or burn they affect. Enemies and displays are pooled, so several tests also
 * check what state is left when one goes back.
 */
#include "enemy_scene.h"

namespace game {
namespace {

class Afflictions : public EnemyScene {};

// 4 stacks and no more hits: 4, 3, 2 and 1 damage, one second apart, each in red.
TEST_F(Afflictions, BurningStacksTickDownOncePerSecond) {
  Enemy& enemy = Spawn({5, 0, 0});
  enemy.canMove = false;
  enemy.fireNum = 4;
  Run(1);
  float before = 100;
  // Each pass looks just before and just after the second is up: at 0.97 s health is still 100, at
  // 1.00 s it is 96. The later ticks take it to 93, 91 and 90.
  for (float health : {96.0f, 93.0f, 91.0f, 90.0f}) {
    RunSeconds(0.97f);
    EXPECT_FLOAT_EQ(enemy.health, before);
    RunSeconds(0.03f);
    EXPECT_FLOAT_EQ(enemy.health, health);
    before = health;
  }
  EXPECT_EQ(enemy.fireNum, 0);
  RunSeconds(2);
  EXPECT_FLOAT_EQ(enemy.health, 90);
}

TEST_F(Afflictions, BurnTicksAreRedAndCarryTheirEffect) {
  Enemy& enemy = Spawn({5, 0, 0});
  enemy.fireNum = 1;
  Run(1);
  RunSeconds(1);
  const auto numbers = Active("Number");
  ASSERT_EQ(numbers.size(), 1u);
  EXPECT_EQ(numbers[0]->GetComponent<engine::TextLabel>()->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(audio().PlayCount("burn"), 1);
}

// Killed by its own burn tick, the enemy goes back to the pool with no stacks, so the first
// burning hit after it is handed out again counts.
TEST_F(Afflictions, AnEnemyKilledByItsBurnTickComesBackFromThePoolWithoutStacks) {
  Enemy& enemy = Spawn({5, 0, 0});
  enemy.canMove = false;
  // Health 2 is below the first tick's 3 damage, so the enemy dies with stacks still unspent; that
  // is what gives the reset something to clear.
  enemy.health = 2;
  enemy.fireNum = 3;
  Run(1);
  RunSeconds(1);
  ASSERT_TRUE(enemy.dying()) << "the first tick of 3 kills it";
  RunSeconds(Enemy::kResetSeconds + 0.1f);
  ASSERT_FALSE(enemy.object().activeSelf()) << "back in the pool";
  EXPECT_EQ(enemy.fireNum, 0);
  Enemy& again = Spawn({5, 0, 0});
  // Without the same copy, the count below would say nothing about leftover stacks.
  ASSERT_EQ(&again, &enemy) << "the pool hands out the same copy";
  子弹& shot = Launch({0, 0, 0});
  shot.isFire = true;
  shot.OnTriggerEnter(ColliderOf(again));
  EXPECT_EQ(again.fireNum, 1);
}

TEST_F(Afflictions, FrostStacksExpireTogetherThreeSecondsAfterTheLastHit) {
  Enemy& enemy = Spawn({5, 0, 0});
  enemy.canMove = false;
  enemy.iceNum = 2;
  enemy.iceTimer = 3;
  RunSeconds(2);
  // Refilled at 2 s, the timer keeps both stacks alive 4.9 s after the start. They go together
  // once 3.1 s have passed since this refill.
  enemy.iceTimer = 3;  // another frost hit
  RunSeconds(2.9f);
  EXPECT_EQ(enemy.iceNum, 2);
  EXPECT_TRUE(enemy.object().child(0)->activeSelf());
  RunSeconds(0.2f);
  EXPECT_EQ(enemy.iceNum, 0);
  EXPECT_FLOAT_EQ(enemy.iceTimer, 3);
  EXPECT_FALSE(enemy.object().child(0)->activeSelf());
}

TEST_F(Afflictions, ThunderChainStrikesExtraPlusOneTimesFifteenHundredthsApart) {
  // Each strike takes 6. With extra 0 health stays at 94; with extra 2 it reads 94, then 88 at
  // 0.16 s and 82 at 0.31 s, and the last wait shows that no fourth strike follows.
  for (int extra : {0, 2}) {
    gun->extraThunderNum = extra;
    Enemy& enemy = Spawn({5, 0, 0});
    // The sequence runs up to its first wait inside this call, so the first strike lands before
    // any time passes.
    enemy.StartSequence(enemy.Thunder());
    EXPECT_FLOAT_EQ(enemy.health, 94) << "first strike at once";
    RunSeconds(0.14f);
    EXPECT_FLOAT_EQ(enemy.health, 94);
    RunSeconds(0.02f);
    EXPECT_FLOAT_EQ(enemy.health, extra ? 88 : 94);
    RunSeconds(0.15f);
    EXPECT_FLOAT_EQ(enemy.health, extra ? 82 : 94);
    RunSeconds(0.5f);
    EXPECT_FLOAT_EQ(enemy.health, extra ? 82 : 94);
    pool->PushObject(enemy.object());
  }
}

TEST_F(Afflictions, ThunderToFireAddsThreeBurningStacksUpToTheMaximum) {
  gun->isThunderToFire = true;
  struct Case {
    int fireMax, before, after;
  };
  // The result is the smaller of `before` + 3 and `fireMax`: 0 + 3 is cut to 2, 6 + 3 gives 9, and
  // 8 + 3 is cut to 10.
  for (const Case& c : {Case{2, 0, 2}, Case{10, 6, 9}, Case{10, 8, 10}}) {
    gun->fireMax = c.fireMax;
    Enemy& enemy = Spawn({5, 0, 0});
    enemy.fireNum = c.before;
    enemy.StartSequence(enemy.Thunder());
    EXPECT_EQ(enemy.fireNum, c.after) << "fireMax " << c.fireMax << ", " << c.before << " stacks";
    pool->PushObject(enemy.object());
  }
}

TEST_F(Afflictions, FireToThunderRollsAChainAtSomeBurnTicks) {
  gun->isFireToThunder = true;
  Enemy& enemy = Spawn({5, 0, 0});
  enemy.canMove = false;
  // Ten stacks burn for 10 + 9 + ... + 1 = 55 in all, so this much health keeps the enemy alive
  // through the burn and the strikes.
  enemy.fullHealth = enemy.health = 100000;
  enemy.fireNum = 10;
  RunSeconds(10.5f);
  const int strikes = audio().PlayCount(kStrikeSound);
  // The roll is left to chance, so the test takes a range over the ten ticks: neither no strike
  // nor ten would pass.
  EXPECT_GE(strikes, 1);
  EXPECT_LE(strikes, 9);
}

TEST_F(Afflictions, StatusIconsFollowTheCountsAndPulseTheDisplayIntoView) {
  Enemy& enemy = Spawn({5, 0, 0});
  enemy.canMove = false;
  engine::SceneObject& display = *enemy.stateShow;
  auto& state = *display.GetComponent<EnemyState>();
  Run(1);
  EXPECT_NEAR(display.position().x, 5.5f, 0.05f) << "beside the enemy, catching up with it";
  EXPECT_FLOAT_EQ(display.position().y, 0.45f);
  EXPECT_FALSE(state.iceShow);

  enemy.iceNum = 2;
  enemy.iceTimer = 3;
  Run(1);
  ASSERT_TRUE(state.iceShow);
  EXPECT_EQ(state.iceShow->GetComponentInChildren<engine::TextLabel>(true)->text, "2");
  RunSeconds(0.25f);
  EXPECT_FLOAT_EQ(display.GetComponent<engine::PanelAlpha>()->alpha, 1);

  enemy.iceNum = 0;
  Run(2);
  EXPECT_FALSE(state.iceShow) << "removed as the count drops to 0";
}

TEST_F(Afflictions, ADisplayWhoseEnemyOwnsAnotherRemovesItself) {
  Enemy& enemy = Spawn({5, 0, 0});
  // Kept as an ObjectRef because it turns false once the display is gone, which the check below
  // relies on.
  const engine::ObjectRef first = enemy.stateShow;
  // Switching the enemy off and on gives it a new display and leaves the first one without an
  // owner.
  enemy.object().SetActive(false);
  enemy.object().SetActive(true);
  ASSERT_NE(enemy.stateShow, first);
  Run(2);
  EXPECT_FALSE(first);
  EXPECT_TRUE(enemy.stateShow);
}

TEST_F(Afflictions, TheDisplayFadesOutAndGoesBackToThePoolWhenTheEnemyDies) {
  Enemy& enemy = Spawn({5, 0, 0});
  enemy.fireNum = 2;
  Run(2);
  // A plain reference is enough here, as the display is only switched off and pooled and can still
  // be read afterwards.
  engine::SceneObject& display = *enemy.stateShow;
  ASSERT_EQ(display.childCount(), 1u);
  // The display must let go of the enemy within this call, before any step runs; the fade then
  // needs time.
  enemy.Hurt({}, 0, 1000, {1, 1, 1, 1});
  EXPECT_FALSE(display.GetComponent<EnemyState>()->follow);
  RunSeconds(0.32f);
  EXPECT_FALSE(display.activeSelf());
  EXPECT_EQ(display.childCount(), 0u) << "icons back in the pool";
  EXPECT_FLOAT_EQ(display.GetComponent<engine::PanelAlpha>()->alpha, 0);
}

}  // namespace
}  // namespace game
