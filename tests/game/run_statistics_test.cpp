#include "enemy_scene.h"
#include "engine/ui/fill_image.h"
#include "game/stats/display_name.h"
#include "game/stats/run_statistics.h"
#include "game/stats/stats_page.h"

namespace game {
namespace {

class RunStatisticsTest : public EnemyScene {
 protected:
  // Bullets are launched away from the enemies and hit them only where the test says.
  static constexpr engine::Vec3 kAway{0, -50, 0};

  void SetUp() override {
    EnemyScene::SetUp();
    stats = &world.CreateObject("Stats").AddComponent<RunStatistics>();
    Run(1);
  }
  void Hit(子弹& shot, Afflicted& target) { shot.OnTriggerEnter(ColliderOf(target)); }
  double Damage(DamageSource source) const {
    return stats->Figures().damageBySource[static_cast<std::size_t>(source)];
  }

  RunStatistics* stats = nullptr;
};

// Every source once, on three enemies, two of which die: what the enemies lost is what the
// statistics say was dealt, source by source, and the kills are the enemies that died.
TEST_F(RunStatisticsTest, DamageBySourceAddsUpToWhatTheEnemiesLostAndKillsToTheDead) {
  gun->extraThunderNum = 0;
  Enemy& a = Spawn({1, 0, 0});
  Enemy& b = Spawn({2, 0, 0});
  Enemy& c = Spawn({3, 0, 0});

  子弹& first = Launch(kAway, {0, -1});
  first.isThunder = first.isFire = first.isIce = true;
  Hit(first, a);  // bullet 10, thunder 6 at once, one burning and one frost stack
  RunSeconds(1.1f);  // one burn tick of 1

  engine::SceneObject& haloCopy = pool->GetObject(*haloTemplate);
  haloCopy.GetComponent<光环>()->damage = 3;
  haloCopy.GetComponent<光环>()->OnTriggerEnter(ColliderOf(b));
  engine::SceneObject& hole = pool->GetObject(*blackTemplate);
  hole.GetComponent<黑洞>()->OnTriggerEnter(ColliderOf(b));
  子弹& fromTurret = Launch(kAway, {0, -1});
  fromTurret.source = DamageSource::Turret;
  Hit(fromTurret, b);

  Hit(Launch(kAway, {0, -1}, 0, 1000), a);  // the kill shatters its frost stack into a shard
  int shards = 0;
  for (engine::SceneObject* copy : Active("Bullet"))
    if (auto* shard = copy->GetComponent<子弹>(); shard->source == DamageSource::FrostShard) {
      Hit(*shard, c);
      ++shards;
    }
  EXPECT_EQ(shards, 1);
  Hit(Launch(kAway, {0, -1}, 0, 1000), b);
  RunSeconds(1.5f);
  a.Hurt({}, 0, 50, {1, 1, 1, 1});  // back in the pool: ignored, and not counted

  const RunFigures figures = stats->Figures();
  double lost = 0;
  for (Enemy* e : {&a, &b, &c}) lost += e->fullHealth - e->health;
  EXPECT_DOUBLE_EQ(figures.DamageDealt(), lost);
  for (DamageSource source : {DamageSource::Bullet, DamageSource::Thunder, DamageSource::Halo, DamageSource::BlackHole,
                              DamageSource::Burning, DamageSource::FrostShard, DamageSource::Turret})
    EXPECT_GT(Damage(source), 0) << NameOf(source);
  EXPECT_DOUBLE_EQ(Damage(DamageSource::Thunder), 6);
  EXPECT_DOUBLE_EQ(Damage(DamageSource::Burning), 1);
  EXPECT_DOUBLE_EQ(Damage(DamageSource::Turret), 10);
  EXPECT_EQ(figures.Kills(), 2);
  EXPECT_EQ(figures.killsByKind.at("Slime"), 2);
}

// The dead and the arrived leave the field; the highest count stays the run's highest.
TEST_F(RunStatisticsTest, MostEnemiesAliveCountsTheFieldAtItsFullest) {
  Enemy& a = Spawn({1, 0, 0});
  Enemy& b = Spawn({2, 0, 0});
  Spawn({3, 0, 0});
  a.Hurt({}, 0, 1000, {1, 1, 1, 1});
  engine::SceneObject& home = world.CreateObject("Home");
  home.SetTag("home");
  b.OnTriggerEnter(home.AddComponent<engine::TriggerCircle>());
  Spawn({4, 0, 0});
  Spawn({5, 0, 0});
  EXPECT_EQ(stats->Figures().mostEnemiesAlive, 3);
  Spawn({6, 0, 0});
  EXPECT_EQ(stats->Figures().mostEnemiesAlive, 4);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The page shown after a run: bars scaled to the largest source, the amounts beside them, and
// the lists in their order, by the names a player reads, in their cells (the last cell counting
// what the cells leave out).
TEST_F(RunStatisticsTest, TheStatisticsPageScalesTheBarsToTheLargestSourceAndListsTheRun) {
  engine::SceneObject& page = world.CreateObject("Page");
  page.SetActive(false);
  auto& shown = page.AddComponent<StatsPage>();
  engine::SceneObject& rows = world.CreateObject("Damage", &page);
  shown.bars = rows.ref();
  for (std::string_view name : kDamageSourceNames) {
    engine::SceneObject& row = world.CreateObject(std::string(name), &rows);
    world.CreateObject("Bar", &row).AddComponent<engine::FillImage>();
    world.CreateObject("Value", &row).AddComponent<engine::TextLabel>();
  }
  engine::SceneObject& kills = world.CreateObject("Kills", &page);
  shown.kills = kills.ref();
  auto& firstCell = world.CreateObject("Cell0", &kills).AddComponent<engine::TextLabel>();
  auto& secondCell = world.CreateObject("Cell1", &kills).AddComponent<engine::TextLabel>();
  RunStatistics::ReportDamage(DamageSource::Bullet, 40);
  RunStatistics::ReportDamage(DamageSource::Halo, 80);
  Enemy& slime = Spawn({1, 0, 0});
  slime.object().AddComponent<DisplayName>().text = "Green slime";
  slime.Hurt({}, 0, 1000, {1, 1, 1, 1}, DamageSource::Burning);
  shown.Toggle();
  ASSERT_TRUE(page.activeSelf());

  auto fillOf = [&](std::string_view source) {
    return world.FindPath("Page/Damage/" + std::string(source) + "/Bar")->GetComponent<engine::FillImage>()->fillAmount;
  };
  EXPECT_FLOAT_EQ(fillOf("burning"), 1);
  EXPECT_FLOAT_EQ(fillOf("halo"), 0.08f);
  EXPECT_FLOAT_EQ(fillOf("turrets"), 0);
  EXPECT_EQ(world.FindPath("Page/Damage/bullets/Value")->GetComponent<engine::TextLabel>()->text, "40");
  EXPECT_EQ(firstCell.text, "Green slime 1") << "the kind's display name";
  EXPECT_EQ(secondCell.text, "");

  RunFigures figures;
  for (int i = 0; i < 14; ++i) figures.cards.push_back("C" + std::to_string(i));
  EXPECT_EQ(StatsPage::CellTexts(StatsPage::CardEntries(figures), 4, "No cards"),
            (std::vector<std::string>{"C0", "C1", "C2", "and 11 more"}));
  EXPECT_EQ(StatsPage::CellTexts({"A", "B"}, 2, "None"), (std::vector<std::string>{"A", "B"})) << "as many as the cells";
  EXPECT_EQ(StatsPage::CellTexts({}, 2, "None"), (std::vector<std::string>{"None", ""}));
  figures.killsByKind = {{"Brute", 2}, {"LineRunner", 5}};
  figures.kindTitles = {{"LineRunner", "Line Runner"}};
  EXPECT_EQ(StatsPage::KillEntries(figures), (std::vector<std::string>{"Line Runner 5", "Brute 2"}))
      << "the most killed first, by display name where the kind has one";
  figures.turrets = {{"TurretScatter", 13, "Scatter turret"}, {"TurretOld", 2, ""}};
  EXPECT_EQ(StatsPage::TurretEntries(figures), (std::vector<std::string>{"Scatter turret Lv 13", "TurretOld Lv 2"}));
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// What the history records, the page shows and the dump reports is the run at its end.
TEST_F(RunStatisticsTest, TheFiguresStopAtTheEndOfTheRun) {
  timer->timer = 100;
  RunStatistics::ReportRunEnded(false);
  timer->timer = 130;
  Spawn({1, 0, 0}).Hurt({}, 0, 1000, {1, 1, 1, 1});
  EXPECT_FLOAT_EQ(stats->Figures().survivalSeconds, 100);
  EXPECT_EQ(stats->Figures().Kills(), 0);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// A census at each whole minute the run saw: enemies alive anywhere, those inside the camera's
// view, and the crystal's level; a minute the clock jumped over is not made up, and the census
// stops with the run.
TEST_F(RunStatisticsTest, EachWholeMinuteTakesACensusOfTheFieldUntilTheRunEnds) {
  Spawn({3, 0, 0});
  Spawn({-2, 2, 0});
  Spawn({30, 0, 0});  // beyond the view's edge (half width 8.9)
  base->level = 4;
  timer->timer = 59.5f;
  Run(1);
  EXPECT_TRUE(stats->Figures().byMinute.empty());
  timer->timer = 60.2f;
  Run(2);
  timer->timer = 185;
  Run(1);
  RunStatistics::ReportRunEnded(false);
  timer->timer = 245;
  Run(1);

  const RunFigures figures = stats->Figures();
  ASSERT_EQ(figures.byMinute.size(), 2u);
  const FieldCensus& first = figures.byMinute[0];
  EXPECT_EQ(first.minute, 1);
  EXPECT_EQ(first.crystalLevel, 4);
  EXPECT_EQ(first.enemiesAlive, 3);
  EXPECT_EQ(first.enemiesOnScreen, 2);
  EXPECT_EQ(figures.byMinute[1].minute, 3) << "minute 2 was jumped over";
  EXPECT_EQ(figures.ending, "crystal destroyed");
  const engine::Json json = figures.ToJson();
  EXPECT_EQ(json["byMinute"][0]["enemiesOnScreen"], 2);
  EXPECT_EQ(json["ending"], "crystal destroyed");
}

}  // namespace
}  // namespace game
