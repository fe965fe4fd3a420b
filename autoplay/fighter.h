#pragma once
// The bot's fighting: where to stand, what to shoot at and when to reload, from what a player
// sees of the fight. It keeps near the crystal on the side the threats come from, steps away
// from enemies that close in on it and stays inside the view; it aims at the enemy that will
// cost the crystal most soonest, leading it by its walk; it reloads early only while no enemy
// is close to the crystal. Its skill (bot_skill.h) slows its notice of new enemies, strays its
// aim (from its own seeded source), delays its reloads and turns it from the crystal's threats
// to the enemies nearest the character.

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

#include "autoplay/bot_skill.h"
#include "autoplay/scene_view.h"
#include "engine/core/random.h"
#include "engine/math/vector.h"

namespace autoplay {

// The fight as the bot sees it in one frame.
struct Battle {
  engine::Vec2 player;
  engine::Vec2 gun;
  engine::Vec2 crystal;
  ViewRect view;
  std::span<const Sighting> enemies;
  // The gun: how far its bullets fly and how fast, its clip, and how long a reload takes.
  float range = 0;
  float bulletSpeed = 0;
  int clip = 0;
  int fullClip = 0;
  float reloadSeconds = 0;
  // What one volley's bullets at the centre of the fan deal together.
  float volleyDamage = 0;
};

// What to do this frame.
struct FightPlan {
  // Wanted walk on each axis: −1, 0 or 1 (the movement keys).
  int walkX = 0, walkY = 0;
  // Where to point the mouse, in world units.
  std::optional<engine::Vec2> aim;
  bool trigger = false;
  bool reload = false;
};

class Fighter {
 public:
  // Where to stand: this far from the crystal towards the threats.
  static constexpr float kGuardRadius = 1.4f;
  // Enemies nearer than this push the character away.
  static constexpr float kPersonalSpace = 1.3f;
  static constexpr float kRepelWeight = 2;
  // Keep this far inside the view's edges.
  static constexpr float kEdgeMargin = 1;
  // A movement key goes down past this share of the wanted walk and comes up below the second.
  static constexpr float kWalkPress = 0.35f;
  static constexpr float kWalkRelease = 0.15f;
  // An enemy this close to the crystal's centre has arrived.
  static constexpr float kCrystalReach = 0.8f;
  // Seconds added to every arrival time, so that the nearest enemies do not weigh endlessly.
  static constexpr float kArrivalSlack = 0.5f;
  // How urgent the boss is beside the enemies (an enemy of 1 damage arriving in about 3 s).
  static constexpr float kBossUrgency = 0.3f;
  // Shots aim a little inside the bullets' reach.
  static constexpr float kRangeSlack = 0.3f;
  // Reload early (at the skill's share of the clip) when no enemy arrives within the reload time
  // and this many seconds more.
  static constexpr float kReloadSafety = 1;

  // A volley fired at an enemy is counted against its health until the bullets should have
  // arrived and this long more; an enemy the volleys in flight will kill is left to them.
  static constexpr float kFlightSlack = 0.25f;
  // Only this share of a volley is counted on (spread, knock-back, a body in the way).
  static constexpr float kHitShare = 0.8f;
  static constexpr float kFrameSeconds = 1.0f / 60;

  // At full skill unless told otherwise; `seed` drives the aim's stray.
  explicit Fighter(BotSkill skill = BotSkill::AtLevel(1), std::uint64_t seed = 0);

  // One frame: call it every frame of the fight (it counts the clip to see volleys go out).
  FightPlan Plan(const Battle& battle);

  const BotSkill& skill() const { return skill_; }

  // How soon the enemy reaches the crystal, in seconds (0 when it is there; large when it stands).
  static float ArrivalSeconds(const Sighting& enemy, engine::Vec2 crystal);
  // Where to aim from `from` to hit a target moving at `velocity` with bullets of `speed`: the
  // meeting point, or the target itself when the bullets cannot catch it.
  static engine::Vec2 Lead(engine::Vec2 from, const Sighting& target, float speed);

 private:
  float Urgency(const Sighting& enemy, engine::Vec2 crystal) const;
  // What makes the bot turn to an enemy: its urgency to the crystal and its nearness to the
  // character, weighed by the skill's crystal focus.
  float Priority(const Battle& battle, const Sighting& enemy) const;
  // Notes when each enemy in sight came into it; false for those not yet noticed.
  void Notice(const Battle& battle);
  bool Noticed(const Sighting& enemy) const;
  // The aim turned by this volley's stray.
  engine::Vec2 Stray(engine::Vec2 gun, engine::Vec2 aim) const;
  // The aim after this frame's turn of the hand towards `wanted`.
  engine::Vec2 Turn(engine::Vec2 gun, engine::Vec2 wanted);
  engine::Vec2 GuardPoint(const Battle& battle) const;
  engine::Vec2 Steering(const Battle& battle) const;
  static int Key(float wanted, int previous);
  bool InSight(const Battle& battle, const Sighting& enemy) const;

  // Damage on its way to an enemy.
  struct Commitment {
    engine::ObjectId target;
    float damage;
    float until;
  };
  // Notes a volley sent since the last frame at the enemy aimed at then.
  void CountVolley(const Battle& battle);
  float Committed(engine::ObjectId target) const;

  BotSkill skill_;
  engine::Random random_;
  // When each enemy in sight came into it, by its id, and the frame it was last seen.
  struct Seen {
    float since;
    std::uint64_t frame;
  };
  std::unordered_map<std::uint64_t, Seen> seen_;
  std::uint64_t frame_ = 0;
  // The current volley's stray, in radians.
  float strayRadians_ = 0;
  // Where the hand points, as an angle from the gun (none before the first aim).
  std::optional<float> aimRadians_;

  int walkX_ = 0, walkY_ = 0;
  float clock_ = 0;
  int lastClip_ = -1;
  std::optional<engine::ObjectId> lastTarget_;
  float lastFlight_ = 0;
  std::vector<Commitment> commitments_;
};

}  // namespace autoplay
