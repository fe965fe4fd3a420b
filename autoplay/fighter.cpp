/*
 * Turns one frame's picture of the fight into walk keys, an aim point, a trigger and a reload.
 * Plan drives it: it advances the clock, books the volley fired since the last call, updates who
 * has been noticed, steers the walk, then picks a target and decides on the reload. Sightings,
 * damage in flight, held keys and the hand's angle carry over between calls. Each call counts as
 * one fixed step of time, so a skipped or doubled call distorts reaction, turning and the damage
 * bookkeeping.
 */
#include "autoplay/fighter.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace autoplay {
namespace {
// An enemy that does not walk is given this long to arrive.
constexpr float kStandingArrival = 60;
constexpr float kMinWalkSpeed = 0.05f;
constexpr float kPi = 3.14159265f;
constexpr float kRadiansPerDegree = kPi / 180;

// Index and generation share one key, so an enemy that reuses an index under a new generation has
// to be noticed afresh.
std::uint64_t SeenKey(engine::ObjectId id) { return (std::uint64_t{id.index} << 32) | id.generation; }
}  // namespace

Fighter::Fighter(BotSkill skill, std::uint64_t seed) : skill_(skill), random_(seed) {}

float Fighter::ArrivalSeconds(const Sighting& enemy, engine::Vec2 crystal) {
  const float distance = std::max(0.0f, engine::Vec2::Distance(enemy.position, crystal) - kCrystalReach);
  const float speed = enemy.velocity.Length();
  if (speed < kMinWalkSpeed) return distance > 0 ? kStandingArrival : 0;
  return distance / speed;
}

engine::Vec2 Fighter::Lead(engine::Vec2 from, const Sighting& target, float speed) {
  const engine::Vec2 offset = target.position - from;
  const engine::Vec2 v = target.velocity;
  if (speed <= 0) return target.position;
  // |offset + v t| = speed t: a t² + b t + c = 0.
  const float a = engine::Vec2::Dot(v, v) - speed * speed;
  const float b = 2 * engine::Vec2::Dot(offset, v);
  const float c = engine::Vec2::Dot(offset, offset);
  float t = -1;
  // Target and bullets are equally fast: the square term vanishes and cannot be divided by, so the
  // linear rest is solved.
  if (std::abs(a) < 1e-6f) {
    if (std::abs(b) > 1e-6f) t = -c / b;
  } else {
    // Example: offset (3, 0), walk (-1, 0) and bullet speed 5 give a = -24, b = -6, c = 9 and a
    // discriminant of 900. The roots are 0.5 and -0.75, so the aim lies (2.5, 0) from the gun. A
    // negative discriminant leaves t at -1: no meeting.
    const float discriminant = b * b - 4 * a * c;
    if (discriminant >= 0) {
      const float root = std::sqrt(discriminant);
      const float t1 = (-b - root) / (2 * a), t2 = (-b + root) / (2 * a);
      const float lo = std::min(t1, t2), hi = std::max(t1, t2);
      // Faster bullets give roots of opposite sign, and the higher is the meeting; with a faster
      // target both share a sign and the earlier one counts.
      t = lo > 0 ? lo : hi;
    }
  }
  if (t <= 0) return target.position;
  return target.position + v * t;
}

float Fighter::Urgency(const Sighting& enemy, engine::Vec2 crystal) const {
  if (enemy.boss) return kBossUrgency;
  return std::max(enemy.damage, 1.0f) / (ArrivalSeconds(enemy, crystal) + kArrivalSlack);
}

float Fighter::Priority(const Battle& battle, const Sighting& enemy) const {
  const float nearness = 1 / (engine::Vec2::Distance(enemy.position, battle.player) + kArrivalSlack);
  return skill_.crystalFocus * Urgency(enemy, battle.crystal) + (1 - skill_.crystalFocus) * nearness;
}

bool Fighter::InSight(const Battle& battle, const Sighting& enemy) const {
  return battle.view.Contains(enemy.position, enemy.radius) && Noticed(enemy);
}

void Fighter::Notice(const Battle& battle) {
  ++frame_;
  for (const Sighting& enemy : battle.enemies) {
    if (!battle.view.Contains(enemy.position, enemy.radius)) continue;
    seen_.try_emplace(SeenKey(enemy.id), Seen{clock_, frame_}).first->second.frame = frame_;
  }
  // Whoever was not marked this frame has left the view or is gone. Dropping the entry makes a
  // returning enemy wait out the reaction time again.
  std::erase_if(seen_, [&](const auto& entry) { return entry.second.frame != frame_; });
}

bool Fighter::Noticed(const Sighting& enemy) const {
  if (skill_.reactionSeconds <= 0) return true;
  const auto seen = seen_.find(SeenKey(enemy.id));
  return seen != seen_.end() && clock_ - seen->second.since >= skill_.reactionSeconds;
}

engine::Vec2 Fighter::Stray(engine::Vec2 gun, engine::Vec2 aim) const {
  if (strayRadians_ == 0) return aim;
  const engine::Vec2 offset = aim - gun;
  const float c = std::cos(strayRadians_), s = std::sin(strayRadians_);
  return gun + engine::Vec2{offset.x * c - offset.y * s, offset.x * s + offset.y * c};
}

engine::Vec2 Fighter::Turn(engine::Vec2 gun, engine::Vec2 wanted) {
  const engine::Vec2 offset = wanted - gun;
  const float target = std::atan2(offset.y, offset.x);
  if (skill_.halfTurnSeconds <= 0 || !aimRadians_) {
    aimRadians_ = target;
    return wanted;
  }
  // remainder takes the short way round: from 170° to -170° the raw -340° becomes 20°.
  float turn = std::remainder(target - *aimRadians_, 2 * kPi);
  const float most = kPi * kFrameSeconds / skill_.halfTurnSeconds;
  turn = std::clamp(turn, -most, most);
  aimRadians_ = std::remainder(*aimRadians_ + turn, 2 * kPi);
  return gun + engine::Vec2{std::cos(*aimRadians_), std::sin(*aimRadians_)} * offset.Length();
}

// Each noticed enemy pulls with its priority along its direction from the crystal. Equal threats
// on opposite sides cancel, which ends in the same spot as no threat at all.
engine::Vec2 Fighter::GuardPoint(const Battle& battle) const {
  engine::Vec2 threat;
  for (const Sighting& enemy : battle.enemies)
    if (InSight(battle, enemy)) threat += (enemy.position - battle.crystal).Normalized() * Priority(battle, enemy);
  // With nothing in sight, stand just below the crystal, where the character does not hide it.
  const engine::Vec2 side = threat.SqrLength() > 1e-8f ? threat.Normalized() : engine::Vec2{0, -1};
  return battle.crystal + side * kGuardRadius;
}

engine::Vec2 Fighter::Steering(const Battle& battle) const {
  const engine::Vec2 toGuard = GuardPoint(battle) - battle.player;
  // Within 1 unit of the guard point the pull shrinks with the distance, so the keys come up near
  // it instead of overshooting.
  engine::Vec2 walk = toGuard / std::max(toGuard.Length(), 1.0f) * skill_.guardPull;
  for (const Sighting& enemy : battle.enemies) {
    const engine::Vec2 away = battle.player - enemy.position;
    const float distance = away.Length();
    const float space = kPersonalSpace + enemy.radius;
    if (distance < space) walk += away.Normalized() * ((1 - distance / space) * kRepelWeight);
  }
  const ViewRect& view = battle.view;
  if (battle.player.x < view.min.x + kEdgeMargin) walk.x += 1;
  if (battle.player.x > view.max.x - kEdgeMargin) walk.x -= 1;
  if (battle.player.y < view.min.y + kEdgeMargin) walk.y += 1;
  if (battle.player.y > view.max.y - kEdgeMargin) walk.y -= 1;
  return walk;
}

// Two thresholds keep a key from flickering. At 0.2 a held key stays down (above 0.15) while a
// free one stays up (below 0.35). A strong opposite wish switches sides at once.
int Fighter::Key(float wanted, int previous) {
  const float along = wanted * static_cast<float>(previous);
  if (previous != 0 && along > kWalkRelease) return previous;
  if (wanted > kWalkPress) return 1;
  if (wanted < -kWalkPress) return -1;
  return 0;
}

void Fighter::CountVolley(const Battle& battle) {
  std::erase_if(commitments_, [&](const Commitment& c) { return c.until < clock_; });
  // A volley shows as a clip exactly one lower than at the last call; the initial lastClip_ of -1
  // cannot match.
  const bool fired = lastClip_ > 0 && battle.clip == lastClip_ - 1;
  if (fired && lastTarget_)
    commitments_.push_back({*lastTarget_, battle.volleyDamage * kHitShare, clock_ + lastFlight_ + kFlightSlack});
  // Each volley strays anew.
  if (fired && skill_.aimErrorDegrees > 0)
    strayRadians_ = random_.Range(-skill_.aimErrorDegrees, skill_.aimErrorDegrees) * kRadiansPerDegree;
  lastClip_ = battle.clip;
}

float Fighter::Committed(engine::ObjectId target) const {
  float damage = 0;
  for (const Commitment& c : commitments_)
    if (c.target == target) damage += c.damage;
  return damage;
}

FightPlan Fighter::Plan(const Battle& battle) {
  clock_ += kFrameSeconds;
  // Must run before lastTarget_ is reset below: the volley belongs to the target of the previous
  // call.
  CountVolley(battle);
  Notice(battle);
  FightPlan plan;
  const engine::Vec2 walk = Steering(battle);
  walkX_ = plan.walkX = Key(walk.x, walkX_);
  walkY_ = plan.walkY = Key(walk.y, walkY_);

  const Sighting* target = nullptr;
  engine::Vec2 targetAim;
  float best = -1, soonest = std::numeric_limits<float>::max();
  bool anyInSight = false;
  for (const Sighting& enemy : battle.enemies) {
    if (!InSight(battle, enemy)) continue;
    anyInSight = true;
    // Taken before the range and commitment filters, so an enemy that cannot or need not be shot
    // still holds back a low-clip reload.
    if (!enemy.boss) soonest = std::min(soonest, ArrivalSeconds(enemy, battle.crystal));
    const engine::Vec2 aim = Lead(battle.gun, enemy, battle.bulletSpeed);
    if (engine::Vec2::Distance(aim, battle.gun) > battle.range + enemy.radius - kRangeSlack) continue;
    // With two volleys of 10 on their way, 2 × 8 = 16 is committed, and an enemy of 15 health is
    // passed over.
    if (const float committed = Committed(enemy.id); committed > 0 && committed >= enemy.health) continue;
    const float priority = Priority(battle, enemy);
    if (priority > best) {
      best = priority;
      target = &enemy;
      targetAim = aim;
    }
  }
  lastTarget_.reset();
  if (target) {
    plan.aim = Turn(battle.gun, Stray(battle.gun, targetAim));
    plan.trigger = battle.clip > 0;
    lastTarget_ = target->id;
    lastFlight_ = battle.bulletSpeed > 0 ? engine::Vec2::Distance(targetAim, battle.gun) / battle.bulletSpeed : 0;
  }

  const bool partial = battle.clip > 0 && battle.clip < battle.fullClip;
  // At least one round: a clip of 12 at a share of 0.25 gives 3.
  const auto share = [&](float s) { return std::max(1, static_cast<int>(std::lround(static_cast<float>(battle.fullClip) * s))); };
  const bool safe = soonest > battle.reloadSeconds + kReloadSafety;
  const bool idleReload = !anyInSight && battle.clip <= share(skill_.idleReloadShare);
  plan.reload = partial && ((battle.clip <= share(skill_.lowClipShare) && safe) || idleReload);
  if (plan.reload) plan.trigger = false;
  return plan;
}

}  // namespace autoplay
