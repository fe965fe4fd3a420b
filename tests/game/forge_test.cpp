// The Forge: the price rule, purchases and refunds kept in the store (and a save from before the
// Forge), switching upgrades off, and its stat block at the start of a run, which the daily run
// does without.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/key_value_store.h"
#include "engine/data/component_registry.h"
#include "engine/data/data_catalog.h"
#include "engine/data/engine_components.h"
#include "engine/data/scene_manager.h"
#include "game/game_registry.h"
#include "game/player/gun.h"
#include "game/progression/forge.h"
#include "game/progression/forge_bonus.h"
#include "game/progression/forge_option.h"
#include "game/stats/daily_run.h"
#include "tests/game/selection_scene.h"

namespace game {
namespace {
namespace fs = std::filesystem;

// Three upgrades: A (damage), B (fire rate), C (crystal health, two ranks only).
Forge SmallForge() {
  // A price is the base price × 1.5 for each rank of its own × (1 + 0.1 for each rank owned in the
  // other upgrades), rounded to the nearest 50. Only C sets a cap; A and B keep the default of
  // five ranks.
  Forge forge;
  forge.rankGrowth = 1.5f;
  forge.ownedGrowth = 0.1f;
  forge.priceStep = 50;
  forge.upgrades.resize(3);
  forge.upgrades[0].key = "A";
  forge.upgrades[0].price = 1000;
  forge.upgrades[0].perRank.伤害 = 0.1f;
  forge.upgrades[1].key = "B";
  forge.upgrades[1].price = 500;
  forge.upgrades[1].perRank.射速 = 0.05f;
  forge.upgrades[2].key = "C";
  forge.upgrades[2].price = 2000;
  forge.upgrades[2].ranks = 2;
  forge.upgrades[2].perRank.生命值 = 3;
  return forge;
}

fs::path FreshFolder() {
  // mkdtemp writes the chosen name over the X's, so the pattern has to be a string that can
  // change, and it holds the folder's path afterwards. The caller removes the folder.
  std::string pattern = (fs::temp_directory_path() / "shardkeep-forge-XXXXXX").string();
  EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
  return pattern;
}

TEST(ForgePrices, RiseWithTheRankAndWithTheRanksOwnedElsewhereToTheNearestStep) {
  const Forge forge = SmallForge();
  struct Case {
    std::size_t upgrade;
    std::vector<std::int32_t> ranks;
    std::optional<std::int32_t> price;
  };
  // The fourth row in full: 1000 × 1.5 × 1.5 × 1.1 = 2475, which rounds to 2500. At the cap there
  // is no price at all, not a price of 0.
  const Case cases[] = {
      {0, {0, 0, 0}, 1000},
      {0, {1, 0, 0}, 1500},          // its own rank: × 1.5
      {0, {0, 2, 0}, 1200},          // two ranks elsewhere: × 1.2
      {0, {2, 1, 0}, 2500},          // 2475 to the nearest 50
      {1, {0, 0, 1}, 550},
      {2, {0, 0, 2}, std::nullopt},  // at its cap
  };
  for (const Case& c : cases) EXPECT_EQ(forge.NextPrice(c.upgrade, c.ranks), c.price) << "upgrade " << c.upgrade << " ranks " << c.ranks[0] << c.ranks[1] << c.ranks[2];
  // Tier 1: 1000 + 550 + 2400; tier 2: 1800 + 1000 (975 rounded) + 4200; tier 3 without C, at
  // its cap: 3150 + 1700 (1687.5 rounded).
  const std::vector<std::int32_t> tiers = forge.TierCosts();
  // A and B have five ranks each, which sets the number of tiers. C drops out after its second.
  ASSERT_EQ(tiers.size(), 5u) << "as many tiers as the most ranks";
  // A tier buys one rank of each upgrade in list order, and each purchase raises the price of the
  // next. In tier 1, B already pays for A's rank (500 × 1.1) and C for both (2000 × 1.2).
  EXPECT_EQ(std::vector<std::int32_t>(tiers.begin(), tiers.begin() + 3), (std::vector<std::int32_t>{3950, 7000, 4850}));
}

TEST(ForgeStore, ASaveFromBeforeKeepsItsGoldAndCharactersAndPurchasesSurviveARestart) {
  const Forge forge = SmallForge();
  const fs::path folder = FreshFolder();
  // The file is written by hand before a store opens the folder. The stream is a temporary, so it
  // is closed and flushed by the end of this statement.
  std::ofstream(folder / "prefs.json") << R"({"Gold": 5000, "Stormcaller": 1, "settings.uiScale": 2})";
  {
    // The block ends this store's life before the next one opens the same folder, as a restart of
    // the game would.
    engine::KeyValueStore store(folder);
    EXPECT_EQ(forge.Ranks(store), (std::vector<std::int32_t>{0, 0, 0})) << "an old save owns no rank";
    EXPECT_EQ(forge.Buy(store, 0), Forge::BuyResult::kBought);
    EXPECT_EQ(forge.Buy(store, 2), Forge::BuyResult::kBought);  // 2000 × 1.1
    // 5000 - 1000 - 2200 = 1800.
    EXPECT_EQ(store.GetInt("Gold"), 1800);
    // C's second rank costs 2000 × 1.5 × 1.1 = 3300.
    EXPECT_EQ(forge.Buy(store, 2), Forge::BuyResult::kTooLittleGold) << "3300 with 1800 held";
    EXPECT_EQ(store.GetInt("Gold"), 1800) << "a refused purchase takes nothing";
    EXPECT_EQ(forge.Ranks(store), (std::vector<std::int32_t>{1, 0, 1}));
  }
  {
    engine::KeyValueStore store(folder);
    EXPECT_EQ(store.GetInt("Gold"), 1800);
    EXPECT_EQ(store.GetInt("Stormcaller"), 1);
    EXPECT_EQ(store.GetInt("settings.uiScale"), 2);
    EXPECT_EQ(forge.Ranks(store), (std::vector<std::int32_t>{1, 0, 1}));
    // The sums paid are read back from the store, not worked out again: C cost 2200 because A's
    // rank was already owned.
    EXPECT_EQ(forge.Paid(store, 0), 1000);
    EXPECT_EQ(forge.Paid(store, 2), 2200);
    // Edited by hand past the cap or below 0: read within the ranks.
    store.SetInt("Forge.C", 9);
    store.SetInt("Forge.B", -3);
    EXPECT_EQ(forge.Ranks(store), (std::vector<std::int32_t>{1, 0, 2}));
    // There is gold enough for another rank, so the refusal below can only come from the cap.
    store.SetInt("Gold", 1'000'000);
    store.SetInt("Forge.C", 2);
    EXPECT_EQ(forge.Buy(store, 2), Forge::BuyResult::kAtCap);
  }
  fs::remove_all(folder);
}

TEST(ForgeStore, ARefundGivesBackAllThatWasPaidWhateverWasBoughtSince) {
  const Forge forge = SmallForge();
  engine::KeyValueStore store{fs::path()};
  store.SetInt("Gold", 20000);
  ASSERT_EQ(forge.Buy(store, 0), Forge::BuyResult::kBought);  // 1000
  ASSERT_EQ(forge.Buy(store, 0), Forge::BuyResult::kBought);  // 1500
  ASSERT_EQ(forge.Buy(store, 1), Forge::BuyResult::kBought);  // 500 × 1.2 = 600
  ASSERT_EQ(forge.Buy(store, 2), Forge::BuyResult::kBought);  // 2000 × 1.3 = 2600: A's price would differ now
  EXPECT_EQ(store.GetInt("Gold"), 20000 - 1000 - 1500 - 600 - 2600);
  // The refund is the 1000 and 1500 that were paid. At today's prices, with B and C owned, the
  // same two ranks would come to 1200 + 1800 = 3000, more than was ever spent.
  EXPECT_EQ(forge.Refund(store, 0), 2500);
  EXPECT_EQ(store.GetInt("Gold"), 20000 - 600 - 2600);
  EXPECT_EQ(forge.Ranks(store), (std::vector<std::int32_t>{0, 1, 1}));
  // The first refund clears the sum paid along with the ranks, so a repeat gives no gold.
  EXPECT_EQ(forge.Refund(store, 0), 0) << "nothing left to give back";
  EXPECT_EQ(forge.Refund(store, 1), 600);
  EXPECT_EQ(forge.Refund(store, 2), 2600);
  EXPECT_EQ(store.GetInt("Gold"), 20000) << "everything refunded: every coin back";
}

TEST(ForgeStore, SwitchingOffTakesAnUpgradeOrTheWholeForgeOutOfTheBlockAndKeepsTheRanks) {
  const Forge forge = SmallForge();
  engine::KeyValueStore store{fs::path()};
  // Grant sets the ranks directly and no gold is needed. Two ranks of A give 0.1 × 2 damage and
  // one of C gives 3 health.
  forge.Grant(store, {2, 0, 1});
  EXPECT_FLOAT_EQ(forge.InForce(store).伤害, 0.2f);
  EXPECT_EQ(forge.InForce(store).生命值, 3);
  forge.SwitchOff(store, 0, true);
  EXPECT_FLOAT_EQ(forge.InForce(store).伤害, 0);
  EXPECT_EQ(forge.InForce(store).生命值, 3);
  // The switch for the whole Forge is separate from those of the single upgrades. Both have to be
  // turned back before A counts again.
  Forge::SwitchAllOff(store, true);
  EXPECT_TRUE(forge.InForce(store).IsEmpty());
  Forge::SwitchAllOff(store, false);
  forge.SwitchOff(store, 0, false);
  EXPECT_FLOAT_EQ(forge.InForce(store).伤害, 0.2f);
  EXPECT_EQ(forge.Ranks(store), (std::vector<std::int32_t>{2, 0, 1}));
}

TEST(ForgeKeys, AnEmptyOrSharedKeyIsNamed) {
  Forge forge = SmallForge();
  EXPECT_EQ(forge.KeyProblem(), "");
  // A key is what an upgrade's rank is stored under, as in "Forge.C", so two upgrades with one key
  // would share one rank.
  forge.upgrades[2].key = "A";
  EXPECT_EQ(forge.KeyProblem(), "upgrades 0 and 2 share the key \"A\"");
  // Upgrades 0 and 2 still share their key, but one problem is reported at a time, and here it is
  // the missing key.
  forge.upgrades[1].key = "";
  EXPECT_EQ(forge.KeyProblem(), "upgrade 1 () has no key");
}

TEST(ForgeOptionTest, ReadsEveryFormAndSaysWhatIsWrong) {
  const Forge forge = SmallForge();
  struct Case {
    const char* ranksText;
    std::optional<std::vector<std::int32_t>> ranks;
    const char* problem;
  };
  // A plain number is cut to each upgrade's cap, so 3 gives C only 2, while a rank named for one
  // upgrade has to fit and C=3 is refused. An upgrade left out of a list gets 0.
  const Case cases[] = {
      {"full", std::vector<std::int32_t>{5, 5, 2}, ""},
      {"empty", std::vector<std::int32_t>{0, 0, 0}, ""},
      {"3", std::vector<std::int32_t>{3, 3, 2}, ""},
      {"A=4,C=1", std::vector<std::int32_t>{4, 0, 1}, ""},
      {"D=1", std::nullopt, "no upgrade \"D\"; its upgrades are A, B, C"},
      {"C=3", std::nullopt, "C has 2 ranks, not 3"},
      {"A=x", std::nullopt, "\"A=x\" is not KEY=RANK"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_EQ(ForgeOption::Parse(c.ranksText, forge, problem), c.ranks) << c.ranksText;
    // The problem only has to contain the expected words, so the message around them may change.
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.ranksText << ": " << problem;
  }
}

// The selection scene with the Forge's run start on "Systems".
class ForgeRunStart : public SelectionScene {
 protected:
  void SetUp() override {
    SelectionScene::SetUp();
    gun = ranger->GetComponentInChildren<Gun>(true);
    gun->fullBulletNum = 10;
    gun->health = 30;
    engine::SceneObject& forgeTemplate = world.CreateTemplate("Forge");
    Forge& forge = forgeTemplate.AddComponent<Forge>();
    forge.upgrades.resize(2);
    forge.upgrades[0].key = "Arms";
    forge.upgrades[0].perRank.伤害 = 0.1f;
    forge.upgrades[0].perRank.弹夹容量 = 2;
    forge.upgrades[1].key = "Crystal";
    forge.upgrades[1].perRank.生命值 = 5;
    forge.upgrades[1].perRank.护甲 = 0.25f;
    forge.upgrades[1].perRank.金币加成 = 0.1f;
    // Two ranks of Arms and one of Crystal give 0.2 damage, 4 clip, 5 health, 0.25 armour and 0.1
    // gold in all.
    forge.Grant(engine.store(), {2, 1});
    bonus = &world.FindPath("Systems")->AddComponent<ForgeBonus>();
    bonus->forge = &forgeTemplate;
  }
  Gun* gun = nullptr;
  ForgeBonus* bonus = nullptr;
};

TEST_F(ForgeRunStart, TheBlockAppliesOnceWhenTheRunStartsLikeACardsFillingTheFirstClip) {
  // Half a second of frames without a choice made: the block has to wait for the run and not for
  // the scene.
  Run(30);
  EXPECT_FALSE(bonus->applied) << "not during the selection";
  EXPECT_FLOAT_EQ(gun->damage, 10);
  selection->Ready();
  Run(5);
  ASSERT_TRUE(bonus->applied);
  // 10 × (1 + 0.2) = 12. The clip grows by a plain sum instead, 10 + 2 × 2 = 14.
  EXPECT_FLOAT_EQ(gun->damage, 12);
  EXPECT_EQ(gun->fullBulletNum, 14);
  EXPECT_EQ(gun->bulletNum, 14) << "the first clip is full at the Forge's size";
  EXPECT_EQ(base->health, 35) << "on top of the character's health";
  EXPECT_FLOAT_EQ(base->armour, 0.25f);
  // Two more seconds of frames would raise the damage again if the block were applied more than
  // once.
  Run(120);
  EXPECT_FLOAT_EQ(gun->damage, 12) << "once a run";
}

TEST_F(ForgeRunStart, ArmourTakesItsShareOfEachHitAndGoldGainedAddsToThePay) {
  selection->Ready();
  Run(5);
  // Each hit of 1 costs 0.75 after armour. The fractions have to carry over from hit to hit to
  // come to 6; rounding each hit alone would take 8 or nothing.
  for (int hit = 0; hit < 8; ++hit) base->DecreaseHealth(1);
  EXPECT_EQ(base->health, 35 - 6) << "three quarters of eight hits";
  // 1005 × 1.1 = 1105.5, and the half coin is dropped.
  EXPECT_EQ(base->PayFor(1005), 1105) << "a tenth more, rounded down";
  base->armour = 0;
  base->goldGain = 0;
  base->DecreaseHealth(3);
  // Without armour the hit counts in full: 29 - 3 = 26.
  EXPECT_EQ(base->health, 26);
  EXPECT_EQ(base->PayFor(1005), 1005);
}

TEST_F(ForgeRunStart, SwitchedOffTheRunStartsAsWithoutIt) {
  // The switch is set before the run starts, since the block is read once, at the start.
  Forge::SwitchAllOff(engine.store(), true);
  selection->Ready();
  Run(5);
  // The start still counts as handled although there was nothing to add.
  EXPECT_TRUE(bonus->applied);
  EXPECT_FLOAT_EQ(gun->damage, 10);
  EXPECT_EQ(base->health, 30);
}

// The shipped game: a run started from the selection has the whole Forge; the daily, none.
struct ShippedRun {
  ShippedRun() {
    // The component types are registered before a scene is loaded, because loading builds its
    // objects from them.
    engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
  }
  // The damage of the run's gun after its start, with every Forge rank owned.
  float DamageAfterStart(const engine::SceneStart& start, bool pressStart) {
    EXPECT_TRUE(scenes.LoadNow(start).empty());
    const Forge* forge = ForgeOption::ForgeInScene(engine.world());
    EXPECT_NE(forge, nullptr);
    std::string problem;
    // The ranks are granted after loading, since the Forge is found in the loaded scene, and
    // before the first step, so that they are in place when the run starts.
    if (forge) forge->Grant(engine.store(), *ForgeOption::Parse("full", *forge, problem));
    engine.Step();
    // A run from the selection waits for this call. The daily goes on without it.
    if (pressStart) 选择人物::Instance()->Ready();
    for (int frame = 0; frame < 10; ++frame) engine.Step();
    const Gun* gun = Gun::Instance();
    EXPECT_TRUE(gun && gun->started()) << "the run has started";
    // Without a gun the result is 0, which fails the caller's comparison and does not crash the
    // test.
    return gun ? gun->damage : 0;
  }
  engine::Engine engine;
  engine::ComponentRegistry registry;
  engine::DataCatalog catalog = engine::DataCatalog::ReadFolder(SHARDKEEP_DATA);
  // The scene manager is built from the three members above, so it has to be declared after them:
  // members are constructed in order and destroyed in reverse.
  engine::SceneManager scenes{engine, registry, catalog};
};

TEST(ForgeShipped, ARunStartsWithTheWholeForgeAndTheDailyWithout) {
  float plainDamage = 0;
  {
    // The block ends this game before the next is made, so that Gun::Instance() finds the gun of
    // the game being tested.
    ShippedRun game;
    ASSERT_TRUE(game.scenes.LoadNow("game").empty());
    plainDamage = Gun::Instance()->damage;
  }
  ShippedRun played;
  // A lower bound and not an exact value, so the upgrades' numbers can be tuned without breaking
  // the test.
  EXPECT_GT(played.DamageAfterStart(engine::SceneStart::Named("game"), true), plainDamage * 1.2f);
  ShippedRun daily;
  EXPECT_FLOAT_EQ(daily.DamageAfterStart(DailyRun::StartFor("game", "2027-01-02"), false), plainDamage)
      << "the daily is the same for every player";
}

}  // namespace
}  // namespace game
