/*
 * Checks how the chosen Heat bends the game's rules, the gold a run pays, which levels wins open,
 * and which rungs a day draws. Most rules are read through static calls that take no ladder, so a
 * scene test must put its ladder in the world and step the engine before it reads. The ladder and
 * HeatRecords work on the same key-value store: a recorded win changes what the next Choose
 * allows. The last two tests need no scene, only a store folder or a seed.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "engine/core/key_value_store.h"
#include "game/enemies/afflicted.h"
#include "game/progression/card_draw.h"
#include "game/stats/daily_seed.h"
#include "heat_scene.h"
#include "run_scene.h"
#include "tests/temp_folder.h"

namespace game {
namespace {

namespace fs = std::filesystem;

class HeatLadderTest : public RunScene {
 protected:
  // The helper writes the choice to the store and opens every level of the ladder there before the
  // component exists; the Step then lets the ladder start with them. A test about locked levels
  // has to undo that opening itself.
  HeatLadder& Ladder(const std::vector<HeatRung>& rungs, std::int32_t heat, bool endless = false) {
    HeatLadder& ladder = AddHeatLadder(engine, rungs, heat, endless);
    engine.Step();
    return ladder;
  }
};

// What each rule reads, without a ladder, at Heat 0 and one rung below the level that changes
// it: the plain value, exactly.
struct Plain {
  const char* rule;
  // A function and not a value, because the same rule is read twice, before a ladder exists and
  // again with one at Heat 0.
  std::function<float()> read;
  float plain;
};
const Plain kRules[] = {
    {"cards per draw", [] { return static_cast<float>(炮塔选择{}.DrawSize()); }, 3},
    {"crystal health of 40", [] { return static_cast<float>(HeatLadder::CrystalHealth(40)); }, 40},
    {"frost seconds", [] { return Afflicted::FrostSeconds(); }, 3},
    {"boss seconds", [] { return 计时器::BossSeconds(); }, 600},
    {"gold for 587", [] { return static_cast<float>(HeatLadder::Pay(587)); }, 587},
};

TEST_F(HeatLadderTest, WithoutALadderAndAtHeatZeroEveryRuleIsPlain) {
  for (const Plain& rule : kRules) EXPECT_EQ(rule.read(), rule.plain) << rule.rule << ", no ladder";
  // The amounts are far from plain, so a rung wrongly active at Heat 0 would show: crystal health
  // would read 20 instead of 40, the boss time 300 instead of 600.
  Ladder({{HeatEffect::CardsOffered, -1}, {HeatEffect::CrystalHealth, 0.5f}, {HeatEffect::FrostTime, 0.5f},
          {HeatEffect::BossTime, 0.5f}, {HeatEffect::EnemyHealth, 2}},
         0);
  for (const Plain& rule : kRules) EXPECT_EQ(rule.read(), rule.plain) << rule.rule << ", Heat 0";
  // Covers the effects that kRules has no reader for. A multiplier that changes nothing is 1, an
  // added amount that changes nothing is 0.
  for (std::size_t effect = 0; effect < HeatModifier::kEffectNames.size(); ++effect) {
    EXPECT_EQ(HeatLadder::Scale(static_cast<HeatEffect>(effect)), 1) << HeatModifier::kEffectNames[effect];
    EXPECT_EQ(HeatLadder::Shift(static_cast<HeatEffect>(effect)), 0) << HeatModifier::kEffectNames[effect];
  }
}

// Each rung sits at level 2 above a rung that changes nothing read here: Heat 1 keeps the rule,
// Heat 2 changes it.
TEST_F(HeatLadderTest, EachRungChangesItsRuleFromItsLevelOn) {
  struct Case {
    HeatRung rung;
    std::function<float()> read;
    float plain;
    float changed;
  };
  // The -5 and 0.01 rows test the lower limits: 3 - 5 would be -2 cards and 40 * 0.01 would be 0.4
  // health, yet both must stop at 1. The others are plain products or sums, such as 40 * 0.75 = 30
  // and 600 * 0.8 = 480.
  const Case cases[] = {
      {{HeatEffect::CardsOffered, -1}, [] { return static_cast<float>(炮塔选择{}.DrawSize()); }, 3, 2},
      {{HeatEffect::CardsOffered, -5}, [] { return static_cast<float>(炮塔选择{}.DrawSize()); }, 3, 1},
      {{HeatEffect::CrystalHealth, 0.75f}, [] { return static_cast<float>(HeatLadder::CrystalHealth(40)); }, 40, 30},
      {{HeatEffect::CrystalHealth, 0.01f}, [] { return static_cast<float>(HeatLadder::CrystalHealth(40)); }, 40, 1},
      {{HeatEffect::FrostTime, 0.6f}, [] { return Afflicted::FrostSeconds(); }, 3, 1.8f},
      {{HeatEffect::BossTime, 0.8f}, [] { return 计时器::BossSeconds(); }, 600, 480},
      {{HeatEffect::SpawnInterval, 0.85f}, [] { return HeatLadder::Scale(HeatEffect::SpawnInterval); }, 1, 0.85f},
      {{HeatEffect::BossHealth, 1.5f}, [] { return HeatLadder::Scale(HeatEffect::BossHealth); }, 1, 1.5f},
  };
  for (const Case& c : cases) {
    const std::string name(HeatModifier::kEffectNames[static_cast<std::size_t>(c.rung.effect)]);
    HeatLadder& ladder = Ladder({{HeatEffect::EliteChance, 2}, c.rung}, 1);
    EXPECT_FLOAT_EQ(c.read(), c.plain) << name << " below its level";
    // No Step follows, so the new level must count at once. Both levels are open, as the helper
    // unlocks as many as there are rungs.
    ladder.Choose(2, false);
    EXPECT_FLOAT_EQ(c.read(), c.changed) << name << " at its level";
    // The static reads would otherwise meet two ladders in the next round; the Step lets the
    // removal take effect before another is added.
    world.Destroy(ladder.object());
    engine.Step();
  }
}

TEST_F(HeatLadderTest, RungsAddUpAndEachPaysATenthOfTheScoreMore) {
  HeatLadder& ladder = Ladder({{HeatEffect::EnemyHealth, 1.2f}, {HeatEffect::EnemyHealth, 1.5f},
                               {HeatEffect::CardsOffered, -1}, {HeatEffect::CardsOffered, -1}},
                              4);
  // All four rungs are active at Heat 4. Multipliers combine as a product, 1.2 * 1.5 = 1.8, while
  // card changes add up, 3 - 1 - 1 = 1.
  EXPECT_FLOAT_EQ(HeatLadder::Scale(HeatEffect::EnemyHealth), 1.8f);
  EXPECT_EQ(炮塔选择{}.DrawSize(), 1);
  // Each level adds 0.1 of the score and the fraction is dropped: 587 * 1.1 = 645.7 pays 645, and
  // 587 * 1.4 = 821.8 pays 821.
  const std::int32_t paid[] = {587, 645, 704, 763, 821};
  for (std::int32_t heat = 0; heat <= 4; ++heat) {
    ladder.Choose(heat, false);
    EXPECT_EQ(HeatLadder::Pay(587), paid[heat]) << "Heat " << heat;
  }
  // Relies on the loop having left the ladder at Heat 4: the score times 1.4 is beyond a 32-bit
  // integer and must stop at its maximum, not wrap to a negative sum.
  EXPECT_EQ(HeatLadder::Pay(2147483000), 2147483647) << "a huge score saturates";
  EXPECT_EQ(HeatLadder::Pay(0), 0);
}

TEST_F(HeatLadderTest, TheCrystalPaysTheHeatsGold) {
  Player& player = AddPlayer();
  AddTimer();
  AddCanvas();
  炮塔槽& base = AddCrystal();
  Ladder({{HeatEffect::EliteChance, 1}, {HeatEffect::EliteChance, 1}, {HeatEffect::EliteChance, 1}}, 3);
  base.Gold = 100;
  player.score = 587;
  // Three rungs give 587 * 1.3 = 763.1, so 763. Asking must not pay: the store below holds 100 +
  // 763 = 863, one payment only.
  EXPECT_EQ(base.RunPay(), 763) << "what the statistics say the run pays is what it pays";
  EXPECT_EQ(base.PayOut(), 763);
  EXPECT_EQ(engine.store().GetInt("Gold"), 863);
  base.practice = true;
  EXPECT_EQ(base.RunPay(), 0) << "a practice arena pays nothing";
}

// Heat N opens with a win at N − 1 by any character; endless with the first win.
TEST_F(HeatLadderTest, WinsOpenTheNextLevelForEveryCharacterAndEndlessWithTheFirst) {
  HeatLadder& ladder = Ladder({{HeatEffect::EliteChance, 1}, {HeatEffect::EliteChance, 1}, {HeatEffect::EliteChance, 1}}, 0);
  // Takes back the levels that the helper opened, so that the ladder starts from nothing won.
  engine.store().DeleteKey(HeatRecords::kUnlockedKey);
  HeatRecords records(engine.store());
  ladder.Choose(3, true);
  EXPECT_EQ(ladder.heat(), 0) << "nothing won: Heat 0 only";
  EXPECT_FALSE(ladder.endless()) << "and no endless";
  EXPECT_FALSE(records.BestWon("Ranger"));

  // A win at 0 opens level 1, so the request for 3 is lowered to 1, and the lowered value is what
  // the store keeps.
  records.RecordWin("Ranger", 0);
  ladder.Choose(3, true);
  EXPECT_EQ(ladder.heat(), 1);
  EXPECT_TRUE(ladder.endless());
  EXPECT_EQ(engine.store().GetInt(HeatLadder::kChosenHeatKey), 1) << "the choice is remembered";

  records.RecordWin("Pyro", 1);
  // Ranger's repeated win at 0 comes after Pyro's at 1 and must not pull the shared level back
  // from 2 to 1.
  records.RecordWin("Ranger", 0);
  ladder.Choose(3, true);
  EXPECT_EQ(ladder.heat(), 2) << "Pyro's win opened Heat 2 for every character";
  EXPECT_EQ(records.BestWon("Ranger"), 0) << "a lower win keeps the best";
  EXPECT_EQ(records.BestWon("Pyro"), 1);
  EXPECT_FALSE(records.BestWon("Gambler"));

  records.RecordWin("Gambler", 7);
  EXPECT_EQ(records.Unlocked(3), 3) << "never beyond the ladder's top";
  // After Fix, Choose is ignored. Heat 0 is open to everyone, so only the fixed state can explain
  // why the ladder stays at 2.
  ladder.Fix();
  ladder.Choose(0, false);
  EXPECT_EQ(ladder.heat(), 2) << "the run has begun: the choice holds";
}

TEST_F(HeatLadderTest, EndlessRecordsKeepTheLongest) {
  HeatRecords records(engine.store());
  EXPECT_EQ(records.EndlessBest("Ranger"), 0);
  // The result tells whether the time is a new best. It is kept in whole seconds, 754.6 as 754,
  // and separately for each character.
  EXPECT_TRUE(records.OfferEndless("Ranger", 754.6f));
  EXPECT_FALSE(records.OfferEndless("Ranger", 700));
  EXPECT_FALSE(records.OfferEndless("Ranger", -5));
  EXPECT_TRUE(records.OfferEndless("Pyro", 12));
  EXPECT_EQ(records.EndlessBest("Ranger"), 754);
  EXPECT_EQ(records.EndlessBest("Pyro"), 12);
}

// The records are store keys: written at once, read back by the next session; a save from
// before the ladder (gold and a bought character) loads with nothing won.
TEST(HeatRecordsStoreTest, RecordsOutliveTheSessionAndAnOldSaveLoadsUnchanged) {
  const test_support::TempFolder temp("shardkeep-heat-records");
  const fs::path& folder = temp.path();
  {
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the store opens the folder.
    std::ofstream(folder / "prefs.json") << R"({"Gold": 1234, "Pyro": 1})";
    engine::KeyValueStore store(folder);
    HeatRecords records(store);
    EXPECT_EQ(records.Unlocked(10), 0);
    EXPECT_FALSE(records.EndlessUnlocked());
    EXPECT_EQ(store.GetInt("Gold"), 1234);
    records.RecordWin("Pyro", 2);
    records.OfferEndless("Pyro", 901);
  }
  // The first store went out of scope with the block above, so these values can come only from the
  // folder.
  engine::KeyValueStore again(folder);
  HeatRecords records(again);
  EXPECT_EQ(records.BestWon("Pyro"), 2);
  EXPECT_EQ(records.Unlocked(10), 3);
  EXPECT_EQ(records.EndlessBest("Pyro"), 901);
  EXPECT_EQ(again.GetInt("Gold"), 1234);
  // The character's name is itself the key of the purchase; recording wins and times for Pyro must
  // not overwrite it.
  EXPECT_EQ(again.GetInt("Pyro"), 1);
  fs::remove_all(folder);
}

// The daily draw comes from the date alone: the same two rungs for everyone on a day, different
// pairs over the days, always two different rungs of the ladder.
TEST(HeatDailyDrawTest, TheDatesSeedDrawsTwoDifferentRungsTheSameForEveryone) {
  const std::uint64_t seed = DailySeed::For("2027-01-02");
  EXPECT_EQ(HeatLadder::DailyDraw(seed, 10, 2), HeatLadder::DailyDraw(seed, 10, 2));
  std::set<std::vector<std::int32_t>> pairs;
  // February 2027 has 28 days, so each date is a real one; the day is padded to two digits.
  for (int day = 1; day <= 28; ++day) {
    const std::string date = "2027-02-" + std::string(day < 10 ? "0" : "") + std::to_string(day);
    const std::vector<std::int32_t> drawn = HeatLadder::DailyDraw(DailySeed::For(date), 10, 2);
    ASSERT_EQ(drawn.size(), 2u) << date;
    // Strictly rising order proves that the rungs differ, and lets one bound on each end cover
    // both.
    EXPECT_LT(drawn[0], drawn[1]) << date << ": two different rungs, in order";
    EXPECT_GE(drawn[0], 0);
    EXPECT_LT(drawn[1], 10);
    pairs.insert(drawn);
  }
  // Ten rungs make 45 pairs, so some of the 28 days may repeat one; a draw that ignored the seed
  // would leave a single pair.
  EXPECT_GE(pairs.size(), 10u) << "the days differ";
  EXPECT_EQ(HeatLadder::DailyDraw(seed, 1, 2).size(), 1u) << "a ladder of one gives its one rung";
  EXPECT_TRUE(HeatLadder::DailyDraw(seed, 0, 2).empty());
}

}  // namespace
}  // namespace game
