/*
 * Plays a boss fight in a small scene and checks it from arrival through attacks and hits to
 * death, and in endless mode to its return. The fixture lays out what the boss looks for (music
 * cues, health bar, win menu, status display), then MakeBoss wires up a switched-off boss and
 * Release turns it on and runs one frame. From there the tests move time forward with Run and
 * RunSeconds, or set the run's clock directly, and read the results off the boss and the scene.
 */
#include <cmath>

#include "engine/ui/fill_image.h"
#include "enemy_scene.h"
#include "heat_scene.h"
#include "game/core/attack_sense.h"
#include "game/enemies/boss.h"
#include "game/enemies/boss_state.h"
#include "game/enemies/enemy_spawner.h"

namespace game {
namespace {

class BossFight : public EnemyScene {
 protected:
  void SetUp() override {
    EnemyScene::SetUp();
    bossMusic = &AddCue("bossbgm");
    bossMusic->loop = true;
    gameMusic = &AddCue("游戏bgm");
    gameMusic->loop = true;
    AddCue("吼叫");
    gameMusic->Play();
    sense = &world.CreateObject("Sense").AddComponent<AttackSense>();
    bar = &world.CreateObject("Bar");
    bar->SetActive(false);
    world.CreateObject("Name", bar);
    fill = &world.CreateObject("Fill", bar).AddComponent<engine::FillImage>();
    winMenu = &world.CreateObject("Win");
    winMenu->SetActive(false);
    engine::SceneObject& display = world.CreateTemplate("BossDisplay");
    display.AddComponent<engine::PanelAlpha>().alpha = 0;
    auto& state = display.AddComponent<BossState>();
    state.fireShowObj = world.FindTemplate("Icon");
    state.iceShowObj = world.FindTemplate("Icon");
  }

  // The object is switched off before Boss is added and stays off while its fields are filled, so
  // the arrival starts only when the object is activated, with everything it needs in place.
  Boss& MakeBoss(float fullHealth = 1000, float attackCD = 3) {
    bossObject = &world.CreateObject("Boss");
    bossObject->SetActive(false);
    bossObject->SetTag("boss");
    bossObject->SetPosition({0, 6.75f, 0});
    auto& boss = bossObject->AddComponent<Boss>();
    boss.winMenu = winMenu;
    boss.attackCD = attackCD;
    boss.bar = bar;
    boss.fullHealth = fullHealth;
    boss.stateShowObj = world.FindTemplate("BossDisplay");
    boss.hurtText = world.FindTemplate("Number");
    boss.iceBullet = bulletTemplate;
    boss.thunder = world.FindTemplate("Strike");
    boss.fire = world.FindTemplate("Burn");
    // The four entries are the same template, so whichever one a summon picks, the copy is named
    // "Slime(Clone)" and Summoned() finds it.
    for (int i = 0; i < 4; ++i) boss.enemys.push_back(enemyTemplate);
    bossObject->AddComponent<engine::RigidBody>();
    bossObject->AddComponent<engine::TriggerCircle>().radius = 1;
    bossObject->AddComponent<engine::AudioCue>().sound = "boss hit";
    world.CreateObject("Frost", bossObject).SetActive(false);
    return boss;
  }
  // Leaves the boss one frame into its arrival, so timings in the tests start from that frame and
  // not from zero.
  Boss& Release(float fullHealth = 1000, float attackCD = 3) {
    Boss& boss = MakeBoss(fullHealth, attackCD);
    bossObject->SetActive(true);
    Run(1);
    return boss;
  }
  // Summoned enemies: fresh copies at the scene's root.
  int Summoned() const {
    // Copies that are switched off do not count, so a dead summon drops out even while its object
    // still exists.
    int count = 0;
    for (engine::SceneObject* root : world.roots())
      if (root->name() == "Slime(Clone)" && root->activeSelf()) ++count;
    return count;
  }
  // Takes inactive copies too. The attack loop runs a frame after this call, since its next wait
  // needs Summoned() to start from zero.
  void RemoveSummons() {
    for (engine::SceneObject* root : world.roots())
      if (root->name() == "Slime(Clone)") world.Destroy(*root);
  }

  engine::AudioCue* bossMusic = nullptr;
  engine::AudioCue* gameMusic = nullptr;
  AttackSense* sense = nullptr;
  engine::SceneObject* bar = nullptr;
  engine::FillImage* fill = nullptr;
  engine::SceneObject* winMenu = nullptr;
  engine::SceneObject* bossObject = nullptr;
};

TEST_F(BossFight, ArrivalSwitchesTheMusicRoarsStopsTheSpawnerShowsTheBarAndGrowsIn) {
  engine::SceneObject& spawners = world.CreateObject("Spawners");
  // The spawner sits under a parent, so the boss must find it below the root level to stop it.
  auto& spawner = world.CreateObject("敌人生成器", &spawners).AddComponent<生成敌人>();
  Boss& boss = Release();
  EXPECT_TRUE(bossMusic->isPlaying());
  EXPECT_FALSE(gameMusic->isPlaying());
  EXPECT_EQ(audio().PlayCount("吼叫"), 1);
  EXPECT_FALSE(spawner.enabled());
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_LT(bossObject->localScale().x, 0.1f);
  RunSeconds(2.5f);
  EXPECT_FLOAT_EQ(bossObject->localScale().x, 1);
  EXPECT_FLOAT_EQ(boss.health, 1000);
  EXPECT_TRUE(boss.stateShow);
}

TEST_F(BossFight, ASceneWithoutTheRegularSpawnerIsFine) {
  Boss& boss = Release();
  EXPECT_TRUE(bossMusic->isPlaying());
  // The first attack is due at 5 s and Release has already run one frame of 1/60 s.
  EXPECT_FLOAT_EQ(boss.attackTimer(), 5 - 1 / 60.0f);
}

TEST_F(BossFight, TheFirstAttackComesAfterFiveSecondsThenEveryCooldown) {
  Boss& boss = Release(1000, 3);
  // With the frame from Release, 4.9 s leaves about 0.08 s on the timer. The next 0.2 s passes
  // zero and resets it to 3, leaving about 2.88; 2.8 s later it is back near 0.08, and 0.15 s more
  // triggers the second attack.
  RunSeconds(4.9f);
  EXPECT_GT(boss.attackTimer(), 0);
  EXPECT_LT(boss.attackTimer(), 0.2f);
  RunSeconds(0.2f);
  EXPECT_GT(boss.attackTimer(), 2.7f) << "reset to attackCD";
  RunSeconds(2.8f);
  EXPECT_LT(boss.attackTimer(), 0.2f);
  RunSeconds(0.15f);
  EXPECT_GT(boss.attackTimer(), 2.7f) << "the second attack, 3 s after the first";
  boss.health = 0;
  const float frozen = boss.attackTimer();
  // Four seconds, not three: after exactly one cooldown a running timer would be back at the same
  // value and the check could not tell it from a frozen one.
  RunSeconds(4);
  EXPECT_FLOAT_EQ(boss.attackTimer(), frozen) << "no attacks at 0 health";
}

// Summons end 2/3 of the draws; a teleport to the edge it stands on (1 in 4 after the first)
// starts the attack over, so 8/11 of all attacks end in a summon. Consecutive teleports never
// land on the same edge, and each lands on its table entry.
TEST_F(BossFight, AttacksSummonOrTeleportAndARepeatedEdgeStartsOver) {
  // A cooldown this long leaves the timer only its first attack, after five seconds; the others
  // are the ones the loop starts itself.
  Boss& boss = Release(1000, 100000);
  // A fixed seed gives the same draws on every run, so the statistical limits below do not pass or
  // fail by chance.
  engine.random().Seed(11);
  constexpr int kAttacks = 1200;
  int summons = 0, teleports = 0;
  // Edges count from 1, so slot 0 goes unused here and the position table is read at lastEdge() -
  // 1.
  int edgesSeen[5] = {};
  for (int i = 0; i < kAttacks; ++i) {
    // A teleport cannot end on the edge it started from, so a changed lastEdge() is enough to tell
    // that one has happened.
    const int edgeBefore = boss.lastEdge();
    boss.StartSequence(boss.BossAttack());
    // Bounds the wait to 2000 rounds of 10 frames, about 333 s of game time; an attack that ends
    // in neither result then fails the test instead of hanging it.
    int guard = 0;
    while (Summoned() == 0 && boss.lastEdge() == edgeBefore && ++guard < 2000) Run(10);
    ASSERT_LT(guard, 2000);
    if (Summoned() > 0) {
      ++summons;
      RemoveSummons();
      Run(1);
    } else {
      ++teleports;
      ++edgesSeen[boss.lastEdge()];
      const Boss::Edge& edge = Boss::kEdges[boss.lastEdge() - 1];
      EXPECT_EQ(bossObject->position(), edge.position);
      EXPECT_FLOAT_EQ(bossObject->rotation(), edge.rotation);
    }
  }
  // With p the share of summons, p = 2/3 + 1/3 × 1/4 × p, which gives p = 8/11, about 0.727. Over
  // 1200 attacks the standard deviation is about 0.013, so 0.03 leaves a little over two of them
  // on either side.
  EXPECT_NEAR(summons / double(kAttacks), 8.0 / 11, 0.03);
  // About 327 teleports are expected, or 82 for each edge; the limit of an eighth, about 40, is
  // half an even share.
  for (int edge = 1; edge <= 4; ++edge) EXPECT_GT(edgesSeen[edge], teleports / 8) << "edge " << edge;
}

TEST_F(BossFight, SummonsAreFreshCopiesThatJoinThePoolWhenTheyDie) {
  Boss& boss = Release(1000, 100000);
  // An attack may teleport instead, so it is repeated until one summons. Forty teleports in a row,
  // at 3 in 11 each, are practically impossible.
  for (int i = 0; i < 40 && Summoned() == 0; ++i) {
    boss.StartSequence(boss.BossAttack());
    RunSeconds(2.1f);
  }
  ASSERT_GE(Summoned(), 1);
  engine::SceneObject* summoned = nullptr;
  for (engine::SceneObject* root : world.roots())
    if (root->name() == "Slime(Clone)") summoned = root;
  EXPECT_EQ(summoned->parent(), nullptr) << "not one of the pool's copies";
  EXPECT_EQ(pool->IdleCount("Slime"), 0u);
  summoned->GetComponent<Enemy>()->Hurt({}, 0, 1000, {1, 1, 1, 1});
  RunSeconds(1.1f);
  EXPECT_FALSE(summoned->activeSelf());
  // The pool files the dead copy under its template's name, "Slime", although the pool did not
  // create it.
  EXPECT_EQ(pool->IdleCount("Slime"), 1u);
}

TEST_F(BossFight, HitsShowNumbersBelowTheBossSpreadWideAndShakeIt) {
  Boss& boss = Release();
  RunSeconds(2.5f);
  // Read once the boss has finished growing in; the number offsets are measured from this point.
  const engine::Vec3 at = bossObject->position();
  float widest = 0;
  for (int i = 0; i < 40; ++i) {
    boss.Hurt({5, 5, 0}, 10, 1, {1, 1, 1, 1});
    const engine::SceneObject* number = Active("Number").back();
    const engine::Vec3 offset = number->position() - at;
    EXPECT_LE(std::fabs(offset.x), 0.7f);
    // The numbers centre 3.75 below the boss and stray up to 0.35 vertically, but up to 0.7
    // sideways.
    EXPECT_NEAR(offset.y, -3.75f, 0.35f + 1e-4f);
    widest = std::max(widest, std::fabs(offset.x));
    RunSeconds(0.1f);
  }
  // An enemy's spread, half of 0.7, would stop at 0.35, so a value above 0.4 shows that the wider
  // one is in use.
  EXPECT_GT(widest, 0.4f) << "twice an enemy's spread";
  boss.Hurt({5, 5, 0}, 10, 1, {1, 1, 1, 1});
  EXPECT_TRUE(sense->isShake);
  EXPECT_EQ(boss.object().GetComponent<engine::RigidBody>()->velocity, (engine::Vec2{})) << "no knock-back";
}

TEST_F(BossFight, TheKillingHitHidesTheBarAndTheWinMenuComesTwoSecondsLater) {
  Boss& boss = Release(100);
  // Both references are taken before the kill, because boss and bossObject must not be read once
  // the object is removed, whereas an ObjectRef can still be tested and then reads false.
  const engine::ObjectRef display = boss.stateShow;
  const engine::ObjectRef self = bossObject->ref();
  boss.Hurt({}, 0, 100, {1, 1, 1, 1});
  EXPECT_FALSE(bar->activeSelf());
  EXPECT_TRUE(boss.dying());
  EXPECT_FALSE(ColliderOf(boss).enabled());
  Run(1);
  EXPECT_FALSE(sense->isShake) << "the killing hit does not shake";
  boss.Hurt({}, 0, 5, {1, 1, 1, 1});
  EXPECT_TRUE(sense->isShake) << "later hits give a number and a shake";
  EXPECT_EQ(ActiveCount("Number"), 2);
  // Together with the single frame above this is about 1.97 s after the kill, just short of the
  // two seconds; the next 0.1 s crosses them.
  RunSeconds(1.95f);
  EXPECT_FALSE(winMenu->activeSelf());
  EXPECT_TRUE(bossMusic->isPlaying());
  RunSeconds(0.1f);
  EXPECT_TRUE(winMenu->activeSelf());
  EXPECT_FALSE(bossMusic->isPlaying());
  EXPECT_FALSE(gameMusic->isPlaying()) << "the game music stays stopped";
  EXPECT_FALSE(self) << "removed";
  EXPECT_FALSE(display->activeSelf()) << "its status display went back to the pool";
}

// Endless: the fallen boss is put away (no win menu), the regular spawner and the game music come
// back, the win counts on the ladder; enemies grow each whole minute from then on, and the boss
// returns five minutes after each fall, stronger each time, as it first arrived.
TEST_F(BossFight, InEndlessTheFallenBossMakesWayAndReturnsStrongerEveryFiveMinutes) {
  // The win is looked up under this object's name at the end of the first fight. The Player
  // component is disabled and takes no part in the action.
  world.CreateObject("Ranger").AddComponent<Player>().SetEnabled(false);
  HeatLadder& ladder = AddHeatLadder(engine, {{HeatEffect::BossHealth, 2}}, 1, true);
  auto& endless = ladder.object().AddComponent<EndlessRun>();
  endless.growthPerMinute = 0.1f;
  endless.bossEverySeconds = 300;
  endless.bossGrowth = 0.5f;
  engine.store().DeleteKey(HeatRecords::kUnlockedKey);
  engine.store().SetInt(HeatRecords::kUnlockedKey, 1);
  auto& spawner = world.CreateObject("敌人生成器").AddComponent<生成敌人>();
  spawner.enemy = enemyTemplate;
  engine.Step();
  timer->timer = 600;
  Boss& boss = Release(100);
  EXPECT_TRUE(ladder.endless());
  EXPECT_FLOAT_EQ(boss.health, 200) << "the Heat's stronger boss";
  EXPECT_FALSE(spawner.enabled()) << "the boss stops the regular spawner";

  boss.Hurt({}, 0, 200, {1, 1, 1, 1});
  RunSeconds(2.1f);
  EXPECT_FALSE(winMenu->activeSelf()) << "no win menu: the run goes on";
  EXPECT_TRUE(bossObject->ref()) << "kept for its return";
  EXPECT_FALSE(bossObject->activeSelf());
  EXPECT_TRUE(spawner.enabled());
  EXPECT_TRUE(gameMusic->isPlaying());
  EXPECT_FALSE(bossMusic->isPlaying());
  EXPECT_EQ(endless.bossesFallen(), 1);
  EXPECT_EQ(HeatRecords(engine.store()).BestWon("Ranger"), 1) << "the fall is the win at Heat 1";

  // Read within about a tenth of a second after the fall, so fell + 299 plus one frame is still
  // short of the 300 s the return needs. The clock is moved by hand to avoid simulating five
  // minutes.
  const float fell = timer->timer;
  EXPECT_FLOAT_EQ(EndlessRun::Growth(), 1);
  timer->timer = fell + 125;
  // 125 s holds two whole minutes, so growth is 1 + 2 × 0.1; the remaining 5 s add nothing.
  EXPECT_FLOAT_EQ(EndlessRun::Growth(), 1.2f) << "two whole minutes";
  timer->timer = fell + 299;
  Run(1);
  EXPECT_FALSE(bossObject->activeSelf());
  timer->timer = fell + 300;
  Run(1);
  ASSERT_TRUE(bossObject->activeSelf()) << "back five minutes after the fall";
  EXPECT_FLOAT_EQ(boss.health, 300) << "100 × the Heat's 2 × 1.5 for the first return";
  EXPECT_FALSE(boss.dying());
  EXPECT_TRUE(ColliderOf(boss).enabled());
  EXPECT_TRUE(bar->activeSelf());
  EXPECT_TRUE(bossMusic->isPlaying());
  EXPECT_FALSE(spawner.enabled());
  EXPECT_FLOAT_EQ(bossObject->position().y, 6.75f) << "where it first stood";

  boss.Hurt({}, 0, 300, {1, 1, 1, 1});
  RunSeconds(2.1f);
  EXPECT_EQ(endless.bossesFallen(), 2);
  // nextBossSeconds() is a time on the run's clock, so setting the clock to it makes the return
  // due on the next frame.
  timer->timer = endless.nextBossSeconds();
  Run(1);
  // 100 × 2 × (1 + 2 × 0.5) = 400: the growth is added to the base once per fall, not compounded
  // from the previous 300.
  EXPECT_FLOAT_EQ(boss.health, 400) << "and 2× for the second";
  EXPECT_FALSE(winMenu->activeSelf());
}

TEST_F(BossFight, TheBarShowsTheHealthLeftAndIsEmptyBelowZero) {
  Boss& boss = Release(200);
  boss.health = 50;
  // The bar needs a frame to follow the health: 50 of 200 shows 0.25, and -40 of 200 would be -0.2
  // but is held at 0.
  Run(1);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0.25f);
  boss.health = -40;
  Run(1);
  EXPECT_FLOAT_EQ(fill->fillAmount, 0);
}

TEST_F(BossFight, BurningAndThunderWorkOnTheBossAsOnAnEnemy) {
  Boss& boss = Release(1000, 100000);
  // Two stacks take 2 points in the first second and a single point in the next: 1000, 998, 997.
  boss.fireNum = 2;
  RunSeconds(1.02f);
  EXPECT_FLOAT_EQ(boss.health, 998);
  RunSeconds(1);
  EXPECT_FLOAT_EQ(boss.health, 997);
  gun->extraThunderNum = 1;
  boss.StartSequence(boss.Thunder());
  RunSeconds(0.2f);
  EXPECT_FLOAT_EQ(boss.health, 997 - 12);
  const auto numbers = Active("Number");
  EXPECT_LT(numbers.back()->position().y, bossObject->position().y - 3) << "numbers below the boss";
}

TEST_F(BossFight, BulletsHaloesAndBlackHolesReachTheBoss) {
  Boss& boss = Release(1000, 100000);
  子弹& shot = Launch({0, 0, 0}, {0, 1});
  shot.isFire = shot.isIce = true;
  // The trigger is called directly, so the shot need not fly to the boss, which stands at a height
  // of 6.75.
  shot.OnTriggerEnter(ColliderOf(boss));
  EXPECT_FLOAT_EQ(boss.health, 990);
  EXPECT_EQ(boss.fireNum, 1);
  EXPECT_EQ(boss.iceNum, 1);
  gun->isIceBuffBlack = true;
  engine::SceneObject& hole = pool->GetObject(*blackTemplate);
  hole.GetComponent<黑洞>()->OnTriggerEnter(ColliderOf(boss));
  EXPECT_FLOAT_EQ(boss.health, 990 - 4) << "twice the hole's damage on a frosted boss";
  光环::Spawn(*haloTemplate, {0, 0, 0}, 3, 1);
  Active("Halo")[0]->GetComponent<光环>()->OnTriggerEnter(ColliderOf(boss));
  // The halo takes its 3 points from the 986 that the bullet and the black hole left.
  EXPECT_FLOAT_EQ(boss.health, 983);
}

}  // namespace
}  // namespace game
