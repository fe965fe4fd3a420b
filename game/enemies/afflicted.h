#pragma once
// What an ordinary enemy and the boss share: health, the damage entry `Hurt`, the damage
// numbers, the afflictions (burning stacks with their burn loop, frost stacks with their
// countdown, overlay and shatter, the thunder chain) and the status display that floats with
// them. `Enemy` and `Boss` add their own walking, attacking and dying; this class holds the
// rules they have in common, written once.

#include <cstdint>

#include "engine/audio/audio_cue.h"
#include "engine/engine.h"
#include "engine/math/color.h"
#include "engine/physics/rigid_body.h"
#include "engine/sequence/sequence_waits.h"
#include "game/stats/damage_source.h"

namespace engine {
class TriggerCollider;
}

namespace game {

class StatusDisplay;

class Afflicted : public engine::Behaviour {
 public:
  // Frost stacks expire together this many seconds after the last frost hit.
  static constexpr float kFrostSeconds = 3;
  // How long frost holds now: kFrostSeconds, shortened by the Heat.
  static float FrostSeconds();
  // Seconds between two burn ticks and between two strikes of a thunder chain.
  static constexpr float kBurnTickSeconds = 1;
  static constexpr float kThunderStrikeSeconds = 0.15f;
  // Where a strike of the thunder chain appears: above the target.
  static constexpr engine::Vec3 kThunderOffset{0, 3.1f, 0};
  // The burn-tick effect follows the target at this offset.
  static constexpr engine::Vec3 kBurnTickOffset{0, 0.5f, 0};
  // Frost shards: their flight range and launch scale.
  static constexpr float kShardDistance = 8;
  static constexpr float kShardScale = 1;
  // Tints of the numbers of the afflictions' own hits.
  static constexpr engine::Color kBurnColor{1, 0, 0, 1};
  static constexpr engine::Color kThunderColor{1, 0.92156863f, 0.015686275f, 1};

  engine::TemplateRef stateShowObj;
  float fullHealth = 0;
  engine::TemplateRef hurtText;
  engine::TemplateRef iceBullet;
  float health = 0;
  // The status display this one owns.
  engine::ObjectRef stateShow;
  engine::TemplateRef thunder;
  engine::TemplateRef fire;
  std::int32_t fireNum = 0;
  bool isFire = false;
  std::int32_t iceNum = 0;
  float iceTimer = kFrostSeconds;

  // The one entry for damage. `dir` and `force` push an enemy back; the boss ignores them.
  // `source` tells the run's statistics where the damage came from.
  virtual void Hurt(engine::Vec3 dir, float force, float damage, engine::Color color,
                    DamageSource source = DamageSource::Bullet) = 0;
  bool dying() const { return isDeath; }

  // The burn loop: while burning stacks remain, a tick of `fireNum` damage every second, one
  // stack less each time. At most one runs per target (`isFire`).
  engine::Sequence Fire();
  // One thunder chain of `extraThunderNum` + 1 strikes from above, 0.15 s apart.
  engine::Sequence Thunder();
  // One strike from above, whoever's chain it belongs to: a `effect` copy from the pool above
  // the target, the damage, the strike's sound, and with the thunder-to-fire skill 3 burning
  // stacks more (never above `fireMax`).
  void TakeStrike(const engine::SceneObject* effect, float damage, engine::Color color);

 protected:
  // The shared fields' declarations, each under its own name, in the order the caller wants.
  void DescribeStatusDisplay(engine::FieldVisitor& v);
  void DescribeDamageNumber(engine::FieldVisitor& v);
  void DescribeFrostShard(engine::FieldVisitor& v);
  void DescribeEffects(engine::FieldVisitor& v);
  void DescribeStacks(engine::FieldVisitor& v);

  // Takes a status display from the pool and makes it follow this object.
  void TakeStatusDisplay();
  // Starts the display's hide sequence on this behaviour, once per display.
  void HideStatusDisplay();
  // The frame's affliction upkeep: frost overlay, burn loop start, frost countdown.
  void UpdateAfflictions();
  // A damage number at this object's position + `offset` + a random spread of ±`spread`.
  void ShowDamageNumber(float damage, engine::Color color, DamageSource source, engine::Vec3 offset, engine::Vec2 spread);
  // One frost shard per frost stack, flying off in random directions.
  void ShatterFrost();
  void SetColliderEnabled(bool enabled);
  void CacheParts();

  engine::Ref<engine::RigidBody> rb;
  engine::Ref<engine::AudioCue> hurtAud;
  bool isDeath = false;

 private:
  void BurnTick();
  void SpawnBurnEffect();
  void UpdateFrostOverlay();
  void CountDownFrost();
};

}  // namespace game
