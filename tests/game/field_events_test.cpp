// The elites (their schedule and health), the chest's odds and its draw on the card panel, the
// timed events' plan from a seed, and the gold rush.
#include <algorithm>
#include <array>
#include <set>

#include "engine/core/random.h"
#include "game/enemies/elite_attack.h"
#include "game/enemies/elite_spawner.h"
#include "game/enemies/enemy_spawner.h"
#include "game/events/event_director.h"
#include "game/events/gold_rush.h"
#include "game/progression/elite_chest.h"
#include "tests/game/card_scene.h"
#include "tests/game/enemy_scene.h"
#include "tests/game/heat_scene.h"

namespace game {
namespace {

// NextAt picks the first mark at or after the time survived, where the marks are the first time
// plus whole intervals. With 120 and 90 they are 120, 210, 300 and so on, and a time exactly on a
// mark gets that mark.
TEST(EliteSchedule, ComesFromTwoMinutesEveryIntervalAndALateStartWaitsForTheNextMark) {
  struct Case {
    float survived, expected;
  };
  // 540 lies 420 s past the first mark, or 4.67 intervals, so the fifth interval is next: 120 + 5
  // × 90 = 570.
  for (const Case c : {Case{0, 120}, Case{119.9f, 120}, Case{120, 120}, Case{120.1f, 210}, Case{540, 570}, Case{570, 570}})
    EXPECT_FLOAT_EQ(EliteSpawner::NextAt(c.survived, 120, 90), c.expected) << "at " << c.survived;
  // The marks are now 120, 165 and 210, so 200 waits for 210.
  EXPECT_FLOAT_EQ(EliteSpawner::NextAt(200, 120, 45), 210) << "a shorter interval (a harder run) brings them more often";
}

// The enemy scene with an elite of its enemy kind (a shield wall every half second once
// telegraphed), a spawner of that kind under "Spawners" and the elite spawner.
class Elites : public EnemyScene {
 protected:
  void SetUp() override {
    // The base scene comes first: the enemy template, the world and the clock used below belong to
    // it.
    EnemyScene::SetUp();
    Enemy& kind = *enemyTemplate->GetComponent<Enemy>();
    // With these numbers an ordinary enemy has 30 + 0.05 × t health at t seconds, which the
    // elite's tenfold health is checked against.
    kind.fullHealth = 30;
    kind.growScale = 0.05f;
    eliteTemplate = &MakeEnemyTemplate("EliteSlime", 1);
    engine::SceneObject& chest = world.CreateTemplate("Chest");
    chest.AddComponent<EliteChest>();
    chest.AddComponent<engine::AudioCue>().sound = "chest";
    auto& attack = eliteTemplate->AddComponent<EliteAttack>();
    // This link names the ordinary kind whose spawner decides whether the elite may come.
    attack.kind = enemyTemplate;
    attack.attack = EliteMove::ShieldWall;
    attack.reach = 100;
    attack.cooldownSeconds = 0.5f;
    attack.telegraphSeconds = 0.5f;
    attack.shieldSeconds = 2;
    attack.shieldDamageFactor = 0.25f;
    attack.chest = &chest;
    // Both children start inactive under these exact names. The attack switches them on and off,
    // and the tests find them by name.
    world.CreateObject("Telegraph", eliteTemplate).SetActive(false);
    world.CreateObject("Shield", eliteTemplate).SetActive(false);
    engine::SceneObject& spawners = world.CreateObject("Spawners");
    ordinary = &world.CreateObject("SlimeSpawner", &spawners).AddComponent<生成敌人>();
    ordinary->enemy = enemyTemplate;
    ordinary->SetEnabled(false);  // open, but its own spawns would only crowd the test
    engine::SceneObject& holder = world.CreateObject("EliteSpawner");
    holder.AddComponent<engine::AudioCue>().sound = "elite_horn";
    spawner = &holder.AddComponent<EliteSpawner>();
    spawner->elites = {eliteTemplate};
    timer->isStart = true;
  }

  engine::SceneObject* eliteTemplate = nullptr;
  生成敌人* ordinary = nullptr;
  EliteSpawner* spawner = nullptr;
};

TEST_F(Elites, ComeOnlyWhileTheirKindIsAboutWithTenTimesItsHealthThenAnotherAfterTheInterval) {
  ordinary->SetEnabled(true);
  // The spawner has to be open for its elite to come, and the huge interval keeps its own enemies
  // out of the count.
  ordinary->timerMin = ordinary->timerMax = 100000;
  ordinary->demandLevel = 5;  // the crystal is at level 1: the Slimes are not about yet
  // The clock runs from 119 to about 121, so it crosses the mark at 120 and no other.
  timer->timer = 119;
  RunSeconds(2);
  EXPECT_EQ(ActiveCount("EliteSlime"), 0) << "no elite of a kind whose spawner is shut";
  EXPECT_FLOAT_EQ(spawner->nextSeconds(), 210) << "the skipped elite does not come later";

  // The spawner is open from here, and the clock crosses 210 halfway through the second that
  // follows.
  ordinary->demandLevel = 0;
  timer->timer = 209.5f;
  RunSeconds(1);
  ASSERT_EQ(ActiveCount("EliteSlime"), 1);
  const Enemy& elite = *Active("EliteSlime")[0]->GetComponent<Enemy>();
  // 30 + 0.05 × 210 is 40.5, so the elite has 405. Its health grows by 0.5 for each second of
  // delay, so the tolerance allows a spawn up to 0.2 s after the mark.
  EXPECT_NEAR(elite.fullHealth, 10 * (30 + 0.05f * 210), 0.1f) << "ten times a Slime of 3:30";
  EXPECT_FLOAT_EQ(elite.health, elite.fullHealth);
  EXPECT_EQ(audio().PlayCount("elite_horn"), 1);

  // The clock stands at about 298.5 after this, just short of the mark at 300, and the two seconds
  // below carry it across.
  RunSeconds(88);
  EXPECT_EQ(ActiveCount("EliteSlime"), 1);
  RunSeconds(2);
  EXPECT_EQ(ActiveCount("EliteSlime"), 2) << "the next one 90 s later";
}

// A rung of elite chance 1.5 below the chosen Heat brings the elites every 60 s instead of 90;
// the rung above it changes nothing.
TEST_F(Elites, TheHeatsEliteChanceShortensTheIntervalFromItsLevelOn) {
  ordinary->SetEnabled(true);
  ordinary->timerMin = ordinary->timerMax = 100000;
  // The chosen level is 1, so only the first rung counts: 90 / 1.5 = 60. The factor 4 of the
  // second rung would show at once in the interval if it were taken in.
  AddHeatLadder(engine, {{HeatEffect::EliteChance, 1.5f}, {HeatEffect::EliteChance, 4}}, 1);
  timer->timer = 119;
  RunSeconds(2);
  ASSERT_EQ(ActiveCount("EliteSlime"), 1);
  EXPECT_FLOAT_EQ(spawner->Interval(), 60);
  EXPECT_FLOAT_EQ(spawner->nextSeconds(), 180) << "the next one 60 s after the first";
  // From 121 the clock reaches 179, one second before the next mark, then 181.
  RunSeconds(58);
  EXPECT_EQ(ActiveCount("EliteSlime"), 1);
  RunSeconds(2);
  EXPECT_EQ(ActiveCount("EliteSlime"), 2);
}

TEST_F(Elites, TelegraphWellInsideTheViewThenRaiseTheShieldWallThatSoftensHitsAndDropAChestWhenKilled) {
  // The view is 5 high and 16:9 wide round the origin: the elite walks in from x = 9 at 2 a second
  // and may attack from x = 8.9 - 1.5.
  Enemy& elite = Spawn({9, 0, 0}, eliteTemplate);
  // A round 100 replaces the spawned health so that the hits below can be followed by hand.
  elite.health = elite.fullHealth = 100;
  const EliteAttack& attack = *elite.object().GetComponent<EliteAttack>();
  // The elite is at 9 - 2 × 0.6 = 7.8, still outside 7.4. Its reach of 100 covers the whole view,
  // so only the distance from the edge holds it back.
  RunSeconds(0.6f);
  EXPECT_FALSE(attack.telegraphing()) << "its cooldown is over, but it is still at the view's edge";
  // After one second in all it is at x = 7, past the 7.4 it had to reach, and the warning has
  // begun but its half second is not over.
  RunSeconds(0.4f);
  EXPECT_TRUE(attack.telegraphing());
  EXPECT_TRUE(elite.object().FindChild("Telegraph")->activeSelf());
  EXPECT_FALSE(elite.object().FindChild("Shield")->activeSelf());
  RunSeconds(0.6f);
  ASSERT_TRUE(attack.acting());
  EXPECT_TRUE(elite.object().FindChild("Shield")->activeSelf());
  // 40 × 0.25 = 10 comes off the 100.
  elite.Hurt({}, 0, 40, {1, 1, 1, 1});
  EXPECT_FLOAT_EQ(elite.health, 90) << "a quarter of the hit lands behind the wall";
  // The wall stands for 2 s and went up before this wait began, so 2.1 s outlasts it. The next hit
  // lands in full: 90 - 40 = 50.
  RunSeconds(2.1f);
  EXPECT_FALSE(attack.acting());
  elite.Hurt({}, 0, 40, {1, 1, 1, 1});
  EXPECT_FLOAT_EQ(elite.health, 50);

  EXPECT_EQ(ActiveCount("Chest"), 0);
  // 60 is more than the 50 left, so this hit kills.
  elite.Hurt({}, 0, 60, {1, 1, 1, 1});
  Run(2);
  EXPECT_EQ(ActiveCount("Chest"), 1) << "killed, it drops its chest";
}

TEST(EliteChestOdds, DrawsOneThreeOrFiveCardsAtSeventyTwentyFiveAndFivePerCent) {
  engine::Random random(2027);
  // The weights add up to 100, so each one is also its percentage. Counts and weights are matched
  // by position.
  const std::array<std::int32_t, 3> counts{1, 3, 5}, weights{70, 25, 5};
  std::array<int, 3> drawn{};
  // With this many draws the share of the commonest count strays by about 0.0023 (one standard
  // deviation), so the tolerance of 0.01 is wide enough, and the fixed seed makes each run the
  // same.
  constexpr int kDraws = 40000;
  for (int i = 0; i < kDraws; ++i) {
    const std::int32_t cards = EliteChest::DrawCount(random, counts, weights);
    const auto at = std::find(counts.begin(), counts.end(), cards);
    // This has to stop the test: an unknown count would give the index 3, past the end of the
    // tally.
    ASSERT_NE(at, counts.end()) << cards;
    ++drawn[static_cast<std::size_t>(at - counts.begin())];
  }
  for (std::size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(drawn[i] / static_cast<double>(kDraws), weights[i] / 100.0, 0.01) << counts[i] << " cards";

  const std::array<std::int32_t, 3> neverFive{70, 30, 0};
  for (int i = 0; i < 2000; ++i) ASSERT_NE(EliteChest::DrawCount(random, counts, neverFive), 5) << "a weight of 0 never comes";
}

}  // namespace

namespace card_test {
namespace {

class ChestDraw : public CardScene {
 protected:
  ChestDraw() {
    // Six cards are one more than the largest deal, so even a deal of five leaves one out and the
    // favoured card could be missed by chance.
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) MakeCard<cardbuff>(name);
  }
  engine::TemplateRef T(const char* name) const { return world.FindTemplate(name); }
};

TEST_F(ChestDraw, DealsItsCountOfDifferentCardsCentredPrefersFavouredOnesAndTheNextLevelUpDealsThree) {
  炮塔选择& panel = MakePanel("卡牌选择", {T("A"), T("B"), T("C"), T("D"), T("E"), T("F")});
  panel.favoured = {T("F")};
  // The deal of one is the strictest case for the favoured card, since F has to be the only card
  // dealt.
  for (const std::int32_t count : {5, 1, 3}) {
    // The count is set before the panel opens and holds for that one opening. The second opening
    // below sets none and gets three.
    panel.DealNext(count, 1);
    Open(panel);
    std::vector<std::string> names = Dealt(panel);
    ASSERT_EQ(names.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size()) << "all different";
    EXPECT_NE(std::find(names.begin(), names.end(), "F(Clone)"), names.end()) << "the favoured card comes first";
    // Offsets to the left and right of the centre cancel out, and a single card has to stand on
    // the centre itself.
    float sum = 0;
    for (engine::SceneObject* card : panel.Cards()) sum += card->position().x - panel.object().position().x;
    EXPECT_NEAR(sum, 0, 1e-4f) << count << " cards stand round the panel's centre";
    panel.TimePlay();
    Steps(1);

    Open(panel);
    EXPECT_EQ(Dealt(panel).size(), 3u) << "the level-up after a chest deals three again";
    panel.TimePlay();
    Steps(1);
  }
}

}  // namespace
}  // namespace card_test

namespace {

TEST(EventPlan, TheSameSeedPlansTheSameEventsAndEveryKindComesBeforeAnyTwice) {
  // Each pair is a range from least to most seconds: the first event falls between 90 and 150, and
  // each later one 100 to 150 after the one before.
  const engine::Vec2 first{90, 150}, gap{100, 150};
  std::set<std::vector<std::int32_t>> distinct;
  for (std::uint32_t seed : {1u, 2u, 3u, 20270102u}) {
    const EventPlan plan = EventDirector::Plan(seed, first, gap, 570, 3);
    const EventPlan again = EventDirector::Plan(seed, first, gap, 570, 3);
    EXPECT_EQ(plan.seconds, again.seconds);
    EXPECT_EQ(plan.kinds, again.kinds);
    // Only the times are collected, and the set drops repeats, so its size is the number of
    // different timetables.
    distinct.insert(plan.seconds);
    // Even with the longest waits the third event comes at 150 + 150 + 150 = 450, before the limit
    // of 570. The check stops the test because the code below takes the first three kinds.
    ASSERT_GE(plan.seconds.size(), 3u) << "at least one event a run, and here every kind";
    EXPECT_GE(plan.seconds[0], 90);
    EXPECT_LE(plan.seconds[0], 150);
    for (std::size_t i = 1; i < plan.seconds.size(); ++i) {
      EXPECT_GE(plan.seconds[i] - plan.seconds[i - 1], 100);
      EXPECT_LE(plan.seconds[i] - plan.seconds[i - 1], 150);
    }
    EXPECT_LE(plan.seconds.back(), 570);
    // The first three kinds are 0, 1 and 2 in some order, so none repeats until each has come.
    EXPECT_EQ(std::set<std::int32_t>(plan.kinds.begin(), plan.kinds.begin() + 3), (std::set<std::int32_t>{0, 1, 2}));
  }
  EXPECT_GT(distinct.size(), 1u) << "other seeds, other plans";
}

// The enemy scene with a gold rush of 20 s at double worth.
class GoldRushes : public EnemyScene {
 protected:
  void SetUp() override {
    EnemyScene::SetUp();
    rush = &world.CreateObject("GoldRush").AddComponent<GoldRush>();
    rush->seconds = 20;
    rush->factor = 2;
    player = &AddPlayer();
  }
  GoldRush* rush = nullptr;
  Player* player = nullptr;
};

TEST_F(GoldRushes, OrbsAreWorthDoubleForTwentySecondsOfPlayThenOnceAgain) {
  Run(1);
  // The worth is asked of the class, not of an object, and is 1 while no rush runs.
  EXPECT_FLOAT_EQ(GoldRush::OrbWorth(), 1);
  rush->Begin();
  EXPECT_FLOAT_EQ(GoldRush::OrbWorth(), 2);
  engine.time().SetTimeScale(0);
  // 30 s is longer than the whole rush, so a rush counted in real time would be over here.
  RunSeconds(30);
  EXPECT_TRUE(rush->running()) << "a card panel's pause does not shorten it";
  engine.time().SetTimeScale(1);

  // Both totals are read before the orb appears, so the checks compare gains and not absolute
  // values.
  const float expBefore = base->exp;
  const std::int32_t scoreBefore = player->score;
  pool->GetObject(*world.FindTemplate("Orb")).SetPosition({0, 0, 0});
  RunSeconds(5);
  EXPECT_FLOAT_EQ(base->exp - expBefore, 2) << "an orb brings double experience";
  EXPECT_EQ(player->score - scoreBefore, 2) << "and double score";

  // With the 5 s above this makes 20.1 s of unpaused play, just past the 20 s of the rush.
  RunSeconds(15.1f);
  EXPECT_FALSE(rush->running());
  EXPECT_FLOAT_EQ(GoldRush::OrbWorth(), 1);
  const float expAfter = base->exp;
  pool->GetObject(*world.FindTemplate("Orb")).SetPosition({0, 0, 0});
  RunSeconds(5);
  EXPECT_FLOAT_EQ(base->exp - expAfter, 1) << "after the rush an orb is worth one again";
}

}  // namespace
}  // namespace game
