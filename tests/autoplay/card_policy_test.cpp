#include "autoplay/card_policy.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

using autoplay::CardChooser;
using autoplay::CardOffer;
using autoplay::CardPolicy;

// Cards like the shipped ones.
CardOffer HeavyRounds() {
  CardOffer c;
  c.title = "Heavy Rounds";
  c.stats.伤害 = 0.35f;
  c.stats.子弹大小 = 0.15f;
  c.stats.射速 = -0.1f;
  return c;
}
// The chance defaults to zero, so a plain turret card wins only for building a turret; passing a
// value also makes it an element card.
CardOffer Turret(float thunderChance = 0) {
  CardOffer c;
  c.kind = CardOffer::Kind::Build;
  c.title = "Tesla Turret";
  c.buildsTurret = true;
  c.stats.雷电概率 = thunderChance;
  return c;
}
CardOffer SwiftBoots() {
  CardOffer c;
  c.title = "Swift Boots";
  c.stats.移动速度 = 0.2f;
  return c;
}
CardOffer ThunderToFire() {
  CardOffer c;
  c.kind = CardOffer::Kind::Skill;
  c.title = "Thunder to Fire";
  c.elementSkills = 1;
  c.stats.雷电概率 = 5;
  return c;
}

TEST(CardChooser, EachPolicyPicksWhatItSays) {
  struct Case {
    CardPolicy policy;
    std::vector<CardOffer> offers;
    int expected;
  };
  const std::vector<Case> cases = {
      {CardPolicy::First, {SwiftBoots(), HeavyRounds(), Turret()}, 0},
      {CardPolicy::Damage, {SwiftBoots(), Turret(4), HeavyRounds()}, 2},
      {CardPolicy::Turrets, {SwiftBoots(), HeavyRounds(), Turret()}, 2},
      {CardPolicy::Elements, {HeavyRounds(), ThunderToFire(), Turret(4)}, 1},
      {CardPolicy::Elements, {SwiftBoots(), HeavyRounds(), Turret(4)}, 2},
      // Full slots: a build card only gives its bonus, so the damage card wins again.
      {CardPolicy::Turrets, {SwiftBoots(), [] { CardOffer c = Turret(); c.buildsTurret = false; return c; }(), HeavyRounds()}, 2},
      // A skill card without a stat block (one more thunder strike) is worth a small stat card.
      {CardPolicy::Damage, {SwiftBoots(), [] { CardOffer c; c.kind = CardOffer::Kind::Skill; c.extraThunder = 1; return c; }()}, 1},
      // Ties go to the leftmost card.
      {CardPolicy::Damage, {SwiftBoots(), SwiftBoots()}, 0},
      {CardPolicy::Damage, {HeavyRounds()}, 0},
  };
  for (const Case& c : cases) {
    CardChooser chooser(c.policy, 1);
    EXPECT_EQ(chooser.Choose(c.offers), c.expected) << CardChooser::NameOf(c.policy) << " on " << c.offers.size();
  }
}

TEST(CardChooser, ACardTakenBeforeIsWantedLessSoThatABuildSpreads) {
  CardOffer boots = SwiftBoots();
  boots.stats.移动速度 = 3.5f;  // worth 17.5, below Heavy Rounds' 27.25 and its 70 % (19.1)
  const std::vector<CardOffer> offers = {boots, HeavyRounds()};
  CardChooser chooser(CardPolicy::Damage, 1);
  EXPECT_EQ(chooser.Choose(offers), 1);
  chooser.NotePick("Heavy Rounds");
  EXPECT_EQ(chooser.Choose(offers), 1) << "once taken it is still worth 70 %, above the boots";
  chooser.NotePick("Heavy Rounds");
  EXPECT_EQ(chooser.Choose(offers), 0) << "twice taken, the boots come first";
  EXPECT_EQ(CardChooser(CardPolicy::Damage, 1).Choose(offers), 1) << "each chooser counts its own picks";
}

TEST(CardChooser, RandomIsSeededAndReachesEveryCard) {
  const std::vector<CardOffer> offers = {SwiftBoots(), HeavyRounds(), Turret()};
  CardChooser a(CardPolicy::Random, 7), b(CardPolicy::Random, 7);
  std::set<int> seen;
  // Both choosers must draw once per round, or their random sequences would fall out of step.
  for (int i = 0; i < 60; ++i) {
    const int pick = a.Choose(offers);
    EXPECT_EQ(pick, b.Choose(offers)) << "the same seed, the same picks";
    ASSERT_GE(pick, 0);
    ASSERT_LT(pick, 3);
    seen.insert(pick);
  }
  EXPECT_EQ(seen.size(), 3u);
}

TEST(CardChooser, PolicyNamesReadBack) {
  for (std::string_view name : CardChooser::kPolicyNames) {
    const auto policy = CardChooser::PolicyNamed(name);
    ASSERT_TRUE(policy) << name;
    EXPECT_EQ(CardChooser::NameOf(*policy), name);
  }
  // Lookup is case-sensitive, and an empty name yields no policy instead of a default.
  EXPECT_FALSE(CardChooser::PolicyNamed("Damage"));
  EXPECT_FALSE(CardChooser::PolicyNamed(""));
  EXPECT_EQ(CardChooser::NameList(), "first, random, damage, turrets, elements");
}

// Steering the draw with the charges left: a table of draws and what the damage player does.
TEST(CardChooser, TheWeighingPoliciesSteerTheDrawWithTheChargesLeft) {
  using autoplay::CardCharges;
  using autoplay::CardDecision;
  using Act = CardDecision::Act;
  const CardCharges all{2, 1, 1, 1, false};
  const CardCharges none{};
  CardOffer evolved = SwiftBoots();
  evolved.evolved = true;
  CardOffer heavier = HeavyRounds();
  heavier.stats.伤害 = 0.3f;
  struct Case {
    std::vector<CardOffer> offers;
    CardCharges charges;
    int picksBefore;  // each worth 40, which sets the usual pick's worth
    CardDecision expected;
    const char* why;
  };
  const Case cases[] = {
      {{SwiftBoots(), evolved, HeavyRounds()}, all, 0, {Act::Pick, 1}, "an evolved card goes first"},
      {{HeavyRounds(), SwiftBoots(), Turret()}, all, 0, {Act::Banish, 1}, "boots are worth little beside the best"},
      {{HeavyRounds(), SwiftBoots(), Turret()}, {2, 0, 1, 1, false}, 0, {Act::Pick, 0}, "no banish left"},
      {{Turret(), Turret(4)}, {2, 0, 1, 0, false}, 5, {Act::Reroll, 0}, "a poor draw beside the usual pick"},
      {{Turret(), Turret(4)}, {0, 0, 1, 0, false}, 5, {Act::Skip, 0}, "no reroll left: skip it"},
      {{Turret(), Turret(4)}, none, 5, {Act::Pick, 1}, "nothing left: pick the best"},
      {{Turret(), Turret(4)}, {2, 0, 1, 0, false}, 2, {Act::Pick, 1}, "too few picks to know the usual"},
      {{HeavyRounds(), heavier}, {0, 0, 0, 1, false}, 0, {Act::Lock, 1}, "a runner-up nearly as good is kept"},
      {{HeavyRounds(), heavier}, {0, 0, 0, 1, true}, 0, {Act::Pick, 0}, "one lock at a time"},
  };
  for (const Case& c : cases) {
    CardChooser damage(CardPolicy::Damage, 1);
    for (int i = 0; i < c.picksBefore; ++i) damage.NotePick(40);
    EXPECT_EQ(damage.Decide(c.offers, c.charges), c.expected) << c.why;
  }
  CardChooser first(CardPolicy::First, 1);
  EXPECT_EQ(first.Decide(std::vector<CardOffer>{SwiftBoots(), HeavyRounds(), Turret()}, all), (CardDecision{Act::Pick, 0}))
      << "first only picks";
}

// A player who does not weigh every card: in about the whim's share of the draws any card is
// taken, so even a card the policy values at nothing is picked now and then, and the best one
// not always. The roll holds for the draw (a steer or a retry reads the same cards again).
TEST(CardChooser, AWhimTakesAnyCardOfTheDrawInItsShareAndHoldsForTheDraw) {
  using autoplay::CardCharges;
  using Act = autoplay::CardDecision::Act;
  CardOffer worthless;
  worthless.kind = CardOffer::Kind::Skill;
  worthless.title = "Chain Lightning";
  const std::vector<CardOffer> offers = {worthless, SwiftBoots(), HeavyRounds()};
  const CardCharges all{2, 1, 1, 1, false};
  constexpr int kDraws = 1200;
  int picked[3] = {0, 0, 0};
  for (int seed = 0; seed < kDraws; ++seed) {
    CardChooser chooser(CardPolicy::Damage, static_cast<std::uint64_t>(seed), 0.45f);
    const autoplay::CardDecision decision = chooser.Decide(offers, all);
    EXPECT_EQ(chooser.Decide(offers, all), decision) << "the same draw keeps its roll, seed " << seed;
    EXPECT_EQ(CardChooser(CardPolicy::Damage, static_cast<std::uint64_t>(seed), 0.45f).Decide(offers, all), decision)
        << "the same seed, the same choice";
    if (decision.act == Act::Pick) ++picked[decision.card];
  }
  // Unweighed, a whim picks each card in 0.15 of the draws; the others banish the worthless card.
  EXPECT_NEAR(picked[0] / double(kDraws), 0.15, 0.04) << "the card worth nothing";
  EXPECT_NEAR(picked[1] / double(kDraws), 0.15, 0.04);
  EXPECT_NEAR(picked[2] / double(kDraws), 0.15, 0.04) << "the best, only on a whim: the rest banish first";
  EXPECT_EQ(CardChooser(CardPolicy::Damage, 1, 0).Decide(offers, {}), (autoplay::CardDecision{Act::Pick, 2}))
      << "no whim: the best";
  CardChooser random(CardPolicy::Random, 3, 1), plain(CardPolicy::Random, 3);
  for (int i = 0; i < 20; ++i)
    EXPECT_EQ(random.Decide(offers, all), plain.Decide(offers, all)) << "random has no whims";
}

}  // namespace
