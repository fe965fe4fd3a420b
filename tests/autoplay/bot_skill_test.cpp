/*
 * Checks how a skill level from 0 to 1 turns into handicaps, and how a Fighter built with that
 * skill shows them. The first test reads levels from text and compares the values at both ends;
 * the others call Plan frame after frame on a fixed battle and watch when the trigger comes and
 * where the aim points. The enemies never move between calls, so a change in the plan comes from
 * the fighter's own state: time passed, its turning aim and its seeded strays.
 */
#include "autoplay/bot_skill.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "autoplay/fighter.h"
#include "tests/autoplay/ranger_arena.h"

namespace {

using autoplay::Battle;
using autoplay::BotSkill;
using autoplay::Fighter;
using autoplay::FightPlan;
using autoplay::Sighting;
using engine::Vec2;

constexpr float kPi = 3.14159265f;

Sighting Walker(Vec2 at, Vec2 velocity, std::uint32_t id) {
  Sighting s;
  s.id = {id, 1};
  s.position = at;
  s.velocity = velocity;
  s.radius = 0.4f;
  // Far more than the tests' volleys of 1 damage can add up to, so the fighter has no reason to
  // count the target as dead and turn away.
  s.health = 1000;
  s.damage = 1;
  return s;
}

// The Ranger's arena, with volleys that do damage.
Battle Arena(const std::vector<Sighting>& enemies) {
  Battle b = autoplay_test::RangerArena(enemies);
  b.volleyDamage = 1;
  return b;
}

float AngleFrom(Vec2 from, Vec2 to) { return std::atan2(to.y - from.y, to.x - from.x); }

TEST(BotSkill, LevelsReadFromTextAndTheTopIsTheBotAtItsBest) {
  struct Case {
    const char* text;
    bool valid;
    float level;
  };
  // Text after the number makes it invalid, and so does nan, which would slip through a check that
  // only asks whether the value is below 0 or above 1.
  for (const Case& c : std::vector<Case>{{"0.5", true, 0.5f}, {"0", true, 0}, {"1", true, 1}, {"1.5", false, 0},
                                          {"-0.1", false, 0}, {"nan", false, 0}, {"0.5x", false, 0}, {"", false, 0}}) {
    const auto level = BotSkill::ParseLevel(c.text);
    ASSERT_EQ(level.has_value(), c.valid) << c.text;
    if (c.valid) {
      EXPECT_EQ(*level, c.level) << c.text;
    }
  }
  EXPECT_EQ(BotSkill::ParseLevel(BotSkill::LevelText(0.35f)), 0.35f) << "the text a balance child is given reads back";

  const BotSkill best = BotSkill::AtLevel(1), newcomer = BotSkill::AtLevel(0);
  EXPECT_EQ(best.reactionSeconds, 0);
  EXPECT_EQ(best.aimErrorDegrees, 0);
  EXPECT_EQ(best.halfTurnSeconds, 0);
  EXPECT_EQ(best.crystalFocus, 1);
  EXPECT_EQ(best.guardPull, 1);
  EXPECT_EQ(best.cardWhimShare, 0) << "at its best every card is weighed";
  EXPECT_GT(newcomer.cardWhimShare, BotSkill::AtLevel(0.5f).cardWhimShare);
  EXPECT_GT(newcomer.reactionSeconds, best.reactionSeconds);
  EXPECT_GT(newcomer.aimErrorDegrees, BotSkill::AtLevel(0.5f).aimErrorDegrees);
  EXPECT_LT(newcomer.lowClipShare, best.lowClipShare);
  // AtLevel pulls a level outside the range back to its end, while ParseLevel refuses one such as
  // 1.5.
  EXPECT_EQ(BotSkill::AtLevel(7).level, 1) << "clamped";
}

TEST(BotSkill, ANewEnemyIsShotOnlyAfterTheReactionTime) {
  const std::vector<Sighting> enemies = {Walker({6, 0}, {-1, 0}, 1)};
  for (const float level : {0.0f, 0.5f, 1.0f}) {
    SCOPED_TRACE(level);
    Fighter fighter(BotSkill::AtLevel(level), 7);
    const float reaction = fighter.skill().reactionSeconds;
    // Counts the Plan calls that pass without a trigger, each standing for one frame; the cap of
    // 600 ends the loop if the fighter never fires.
    int frames = 0;
    while (!fighter.Plan(Arena(enemies)).trigger && frames < 600) ++frames;
    EXPECT_NEAR(frames * Fighter::kFrameSeconds, reaction, 2 * Fighter::kFrameSeconds);
  }
}

TEST(BotSkill, TheAimTurnsAtTheHandsPaceAndStraysAlikeForTheSameSeed) {
  // First an enemy to the right, then one to the left that draws the aim round.
  const std::vector<Sighting> right = {Walker({6, -1.4f}, {0, 0}, 1)};
  const std::vector<Sighting> left = {Walker({-6, -1.4f}, {0, 0}, 2)};
  const BotSkill average = BotSkill::AtLevel(0.5f);
  Fighter fighter(average, 3);
  // Lets the aim settle on the right-hand enemy first, so that the next loop starts with nearly a
  // half turn to make.
  for (int i = 0; i < 120; ++i) fighter.Plan(Arena(right));
  std::vector<float> turned;
  for (int i = 0; i < 240; ++i)
    if (const FightPlan plan = fighter.Plan(Arena(left)); plan.aim) turned.push_back(AngleFrom({0, -1.4f}, *plan.aim));
  ASSERT_GT(turned.size(), 2u);
  // A half turn is pi radians, so this is the largest step in one frame. With a half turn of 0.5 s
  // and frames of 1/60 s, say, it would be 6 degrees.
  const float mostPerFrame = kPi * Fighter::kFrameSeconds / average.halfTurnSeconds;
  // The left enemy lies at angle pi, where atan2 jumps between pi and -pi. The remainder takes the
  // short way round: from 3.1 to -3.1 is a step of about 0.08, not 6.2.
  for (std::size_t i = 1; i < turned.size(); ++i)
    EXPECT_LE(std::abs(std::remainder(turned[i] - turned[i - 1], 2 * kPi)), mostPerFrame + 1e-4f) << "frame " << i;
  const float stray = average.aimErrorDegrees * kPi / 180;
  EXPECT_LE(std::abs(std::remainder(turned.back() - kPi, 2 * kPi)), stray + 1e-4f) << "it arrives within its stray";

  // Firing volleys at a standing target: the strays follow the seed.
  const auto strays = [&](std::uint64_t seed) {
    Fighter shooter(BotSkill::AtLevel(0), seed);
    Battle battle = Arena(right);
    std::vector<float> angles;
    for (int frame = 0; frame < 600 && angles.size() < 8; ++frame) {
      const FightPlan plan = shooter.Plan(battle);
      if (plan.trigger && plan.aim) {
        angles.push_back(AngleFrom(battle.gun, *plan.aim));
        // Plays the gun's part, since no world runs here: a shot takes one round, and the last one
        // refills the clip at once, so it never reads empty and no reload delays the eight shots.
        battle.clip = battle.clip > 1 ? battle.clip - 1 : battle.fullClip;
      }
    }
    return angles;
  };
  EXPECT_EQ(strays(11), strays(11));
  EXPECT_NE(strays(11), strays(12));
}

}  // namespace
