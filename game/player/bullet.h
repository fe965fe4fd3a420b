#pragma once
// Every projectile of the game: the gun's, the turrets' and the frost shards of dying enemies.
// A launcher takes a copy from the object pool, places it, calls `Move` and sets the element
// flags of the flight. The bullet then flies straight at `speed` until it is beyond its range
// (or a hit stops it), shrinks away and goes back to the pool.

#include <cstdint>
#include <string>

#include "engine/math/color.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_collider.h"
#include "engine/render/animator.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/singleton.h"
#include "engine/sequence/sequence_waits.h"
#include "game/stats/damage_source.h"

namespace game {

class Afflicted;

class 子弹 : public engine::Behaviour {
  ENGINE_COMPONENT(子弹)
 public:
  // Launch scales above this are capped.
  static constexpr float kMaxScale = 7;
  // How long an expiring bullet takes to shrink away before it is given back.
  static constexpr float kShrinkSeconds = 0.35f;
  // Seconds between the strikes of a thunder chain.
  static constexpr float kThunderStrikeSeconds = 0.15f;
  // A black hole's pull and its trigger radius: the gun's extra size plus this.
  static constexpr float kBlackHoleBase = 2.5f;

  // The bullet's animator, when its template has one (it plays the hit animation).
  engine::Ref<engine::Animator> anim;
  float speed = 0;
  // Knockback handed to an enemy hit.
  float bulletForce = 0;
  // Element flags of one flight: set by the launcher after `Move`, cleared when they take effect.
  bool isThunder = false;
  engine::TemplateRef thunder;
  bool isWhite = false;
  engine::TemplateRef white;
  bool isBlack = false;
  engine::TemplateRef black;
  bool isFire = false;
  bool isIce = false;
  // Whose hit this flight is, for the run's statistics: the gun's unless the launcher says so
  // after `Move`.
  DamageSource source = DamageSource::Bullet;
  // Tints of the damage numbers.
  engine::Color normalColor;
  engine::Color thunderColor;
  engine::Color waterColor;
  engine::Color musicColor;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  // A hit on an enemy or the boss: penetration, the flight's elements, the bullet's damage.
  void OnTriggerEnter(engine::TriggerCollider& other) override;

  // Launch from where the bullet stands now: the launcher places it first.
  void Move(engine::Vec2 dir, float _damage, float _scale, std::int32_t _across, float _distance);
  // Called by the end of an animated bullet's hit animation.
  void DestroyBull(float time);
  engine::Sequence destroy(float time);
  // The thunder chain on the one object the bullet touched: `extraThunderNum` + 1 strikes.
  engine::Sequence Thunder(engine::ObjectRef obj);

  // Damage per hit of the current flight.
  float flightDamage() const { return damage; }

 private:
  void FindAnimator();
  void Expire();
  void JitterForGambler();
  void Stop();
  void SetOffElements(engine::SceneObject& target, Afflicted& hit);
  void SpawnBlackHole(engine::Vec3 where);

  engine::Ref<engine::RigidBody> rb;
  engine::Vec2 direction;
  engine::Vec3 startPos;
  float bulletDistance = 0;
  float damage = 0;
  float distance = 0;
  // Hits the bullet may still pass through.
  std::int32_t across = 0;
  // The range expiry has begun.
  bool isDestroy = false;
  // The sprite shown before any hit animation changed it (animated bullets only).
  std::string startSprite;
  float thunderDamage = 0;
  float whiteDamage = 0;
};

}  // namespace game
