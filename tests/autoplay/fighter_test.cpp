/*
 * Gives the Fighter hand-built battles and checks the plan it returns: aim, trigger, reload and
 * walk. No world runs behind it, so a battle changes only where a test edits it, and time passes
 * for the fighter through its Plan calls. The table tests make a new Fighter for each case because
 * it remembers held keys and volleys sent between calls; the last two tests keep one fighter to
 * see that memory at work. Expected aims come from Fighter::Lead, which the first test checks by
 * itself.
 */
#include "autoplay/fighter.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/autoplay/ranger_arena.h"

namespace {

using autoplay::Battle;
using autoplay::Fighter;
using autoplay::Sighting;
using engine::Vec2;

Sighting Walker(Vec2 at, Vec2 velocity, float damage = 1) {
  // The counter runs on across the tests, so no two walkers share an id and the fighter can tell
  // them apart even when their other values are equal.
  static std::uint32_t ids = 0;
  Sighting s;
  s.id = {++ids, 1};
  s.position = at;
  s.velocity = velocity;
  s.radius = 0.4f;
  s.health = 30;
  s.damage = damage;
  return s;
}

Battle Arena(const std::vector<Sighting>& enemies) { return autoplay_test::RangerArena(enemies); }

TEST(Fighter, LeadsAMovingTargetSoThatTheBulletMeetsIt) {
  const Vec2 from{0, 0};
  const Sighting crossing = Walker({5, 0}, {0, 3});
  // The target covers 3t while the bullet covers 14t, so 25 + 9t² = 196t². That gives t of about
  // 0.37 s and a meeting point near (5, 1.1).
  const Vec2 aim = Fighter::Lead(from, crossing, 14);
  EXPECT_GT(aim.y, 0.5f) << "ahead of its walk";
  // Bullet and target arrive together.
  const float t = (aim - crossing.position).Length() / 3;
  EXPECT_NEAR((aim - from).Length(), 14 * t, 1e-3f);

  EXPECT_EQ(Fighter::Lead(from, Walker({5, 0}, {0, 0}), 14), Vec2(5, 0)) << "a standing target is aimed at";
  // The target flees at 20 against the bullets' 14, so there is no meeting point and Lead falls
  // back to where the target stands.
  EXPECT_EQ(Fighter::Lead(from, Walker({5, 0}, {20, 0}), 14), Vec2(5, 0)) << "one the bullets cannot catch too";
  EXPECT_EQ(Fighter::Lead(from, crossing, 0), crossing.position);
}

TEST(Fighter, ShootsTheEnemyThatCostsTheCrystalMostSoonest) {
  struct Case {
    const char* what;
    std::vector<Sighting> enemies;
    int expected;  // index of the target, −1 for none
  };
  // The brute needs 3.5 s to the crystal against the slime's 2 s, yet its triple damage puts it
  // first. The third case lies inside the view but about 10.7 from the gun, past the range of 9;
  // the fourth is only 5.1 away but below the view's bottom edge at -5.4.
  const std::vector<Case> cases = {
      {"the nearer of two walkers", {Walker({6, 0}, {-1.5f, 0}), Walker({3, 3}, {-1, -1})}, 1},
      {"a brute's 3 damage outweighs a slime a little nearer", {Walker({3, 0}, {-1.5f, 0}), Walker({0, 3.5f}, {0, -1}, 3)}, 1},
      {"nothing beyond the bullets' reach", {Walker({-9.2f, 4}, {1.5f, 0})}, -1},
      {"nothing out of sight, however near", {Walker({0, -6.5f}, {0, 1.5f})}, -1},
  };
  for (const Case& c : cases) {
    Fighter fighter;
    const autoplay::FightPlan plan = fighter.Plan(Arena(c.enemies));
    if (c.expected < 0) {
      EXPECT_FALSE(plan.aim) << c.what;
      EXPECT_FALSE(plan.trigger) << c.what;
      continue;
    }
    ASSERT_TRUE(plan.aim) << c.what;
    EXPECT_TRUE(plan.trigger) << c.what;
    // Uses the gun's place and the bullet speed that RangerArena sets; if those change there,
    // these numbers must follow.
    const Vec2 expected = Fighter::Lead({0, -1.4f}, c.enemies[static_cast<std::size_t>(c.expected)], 14);
    EXPECT_NEAR(plan.aim->x, expected.x, 1e-4f) << c.what;
    EXPECT_NEAR(plan.aim->y, expected.y, 1e-4f) << c.what;
  }
}

TEST(Fighter, ReloadsEarlyOnlyWhileNoEnemyIsAboutToArrive) {
  struct Case {
    const char* what;
    int clip;
    std::vector<Sighting> enemies;
    bool reload;
  };
  // A reload takes 1.5 s. The walker at (8, 4) is about 8 s from the crystal, which leaves time
  // for it, while the one at (1.5, 0) arrives in 1 s.
  const std::vector<Case> cases = {
      {"a low clip and the nearest enemy far off", 3, {Walker({8, 4}, {-1, -0.5f})}, true},
      {"a low clip and an enemy at the crystal", 3, {Walker({1.5f, 0}, {-1.5f, 0})}, false},
      {"a fuller clip keeps firing", 6, {Walker({8, 4}, {-1, -0.5f})}, false},
      {"any partial clip with nothing in sight", 9, {}, true},
      {"a full clip never", 10, {}, false},
      {"an empty clip reloads by itself", 0, {}, false},
  };
  for (const Case& c : cases) {
    Fighter fighter;
    Battle battle = Arena(c.enemies);
    battle.clip = c.clip;
    const autoplay::FightPlan plan = fighter.Plan(battle);
    EXPECT_EQ(plan.reload, c.reload) << c.what;
    if (plan.reload) {
      EXPECT_FALSE(plan.trigger) << c.what;
    }
  }
}

TEST(Fighter, StaysNearTheCrystalStepsAwayFromEnemiesAndKeepsInsideTheView) {
  struct Case {
    const char* what;
    Vec2 player;
    std::vector<Sighting> enemies;
    int walkX, walkY;
  };
  const std::vector<Case> cases = {
      {"far from the crystal: back to it", {6, 0}, {}, -1, 0},
      {"at its guard post below the crystal: stands", {0, -1.4f}, {}, 0, 0},
      {"an enemy on top of it from the right: steps left", {0, -1.4f}, {Walker({0.3f, -1.4f}, {-1, 0})}, -1, 0},
      {"threats from above: guards the top", {0, -1.4f}, {Walker({0, 5}, {0, -1.5f})}, 0, 1},
      {"at the view's left edge: steps right", {-9.2f, 0}, {}, 1, 0},
  };
  for (const Case& c : cases) {
    Fighter fighter;
    Battle battle = Arena(c.enemies);
    // The gun moves along with the player; left behind, it would still stand at the arena's guard
    // post.
    battle.player = battle.gun = c.player;
    const autoplay::FightPlan plan = fighter.Plan(battle);
    EXPECT_EQ(plan.walkX, c.walkX) << c.what;
    EXPECT_EQ(plan.walkY, c.walkY) << c.what;
  }
}

TEST(Fighter, AKeyHeldStaysDownUntilTheWalkAlmostStops) {
  Fighter fighter;
  Battle battle = Arena({});
  battle.player = battle.gun = {0.5f, -1.4f};  // wants −0.5 on x: past the press
  EXPECT_EQ(fighter.Plan(battle).walkX, -1);
  // Both fighters get this same battle, and only the one already walking keeps its key down. The
  // gap between press and release stops the key from flickering when the player is close to its
  // post.
  battle.player = battle.gun = {0.2f, -1.4f};  // −0.2: below the press, above the release
  EXPECT_EQ(fighter.Plan(battle).walkX, -1);
  Fighter fresh;
  EXPECT_EQ(fresh.Plan(battle).walkX, 0) << "from rest the same walk is not enough";
}

TEST(Fighter, LeavesAnEnemyToTheVolleysThatWillKillItAndTurnsToTheNext) {
  Sighting nearer = Walker({2.5f, 0}, {-1.5f, 0});
  nearer.health = 15;
  const Sighting farther = Walker({6, 3}, {-1.2f, -0.6f});
  std::vector<Sighting> enemies{nearer, farther};
  Fighter fighter;
  Battle battle = Arena(enemies);
  // The fighter learns of a volley from the clip having dropped since its last Plan call, so the
  // test fires simply by lowering battle.clip.
  battle.volleyDamage = 10;
  // A check is itself a Plan call and so moves the fighter on by a frame. The battle is captured
  // by reference, so edits to the clip between checks are seen.
  auto aimsAt = [&](const Sighting& s) {
    const autoplay::FightPlan plan = fighter.Plan(battle);
    return plan.aim && (*plan.aim - Fighter::Lead(battle.gun, s, battle.bulletSpeed)).Length() < 1e-4f;
  };
  EXPECT_TRUE(aimsAt(nearer));
  battle.clip = 9;  // one volley went out: 8 of its 10 counted, not yet enough
  EXPECT_TRUE(aimsAt(nearer));
  battle.clip = 8;  // two: 16 on the way for its 15
  EXPECT_TRUE(aimsAt(farther));
  // Once the bullets should have landed, an enemy still standing is a target again.
  for (int frame = 0; frame < 60; ++frame) fighter.Plan(battle);
  EXPECT_TRUE(aimsAt(nearer));
}

}  // namespace
