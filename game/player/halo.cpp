/*
 * Deals one hit to each tagged enemy or boss entering a pooled halo's trigger, using the damage,
 * force and tint that Spawn writes into the copy at every launch.
 */
#include "game/player/halo.h"

#include "engine/core/contract.h"
#include "engine/audio/audio_cue.h"
#include "engine/physics/trigger_collider.h"
#include "game/core/object_pool.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_tags.h"

namespace game {

void 光环::Describe(engine::FieldVisitor& v) {
  v.Field("whiteColor", whiteColor);
  v.Field("damage", damage);
  v.Field("force", force);
  v.NeedsComponent<engine::TriggerCircle>();
  v.NeedsComponent<engine::AudioCue>();
  v.NeedsSingleton<ObjectPool>();
}

void 光环::OnTriggerEnter(engine::TriggerCollider& other) {
  engine::SceneObject& target = other.object();
  if (!target.CompareTag(kEnemyTag) && !target.CompareTag(kBossTag)) return;
  // Normalized, the direction gives an enemy the same push at any distance; other tagged targets
  // take damage with zero force, and one without Afflicted is ignored.
  if (auto* enemy = target.GetComponent<Enemy>()) {
    const engine::Vec3 away = (target.position() - object().position()).Normalized();
    enemy->Hurt(away, force, damage, whiteColor, DamageSource::Halo);
  } else if (auto* boss = target.GetComponent<Afflicted>()) {
    boss->Hurt({}, 0, damage, whiteColor, DamageSource::Halo);
  }
}

void 光环::Spawn(const engine::SceneObject& halo, engine::Vec3 where, float damage, float forceScale) {
  ObjectPool* pool = ObjectPool::Instance();
  if (!SK_EXPECT(pool, "no ObjectPool in the scene for a halo of \"" + halo.name() + "\"")) return;
  engine::SceneObject& copy = pool->GetObject(halo);
  copy.SetPosition(where);
  if (auto* ring = copy.GetComponent<光环>()) {
    const auto* own = halo.GetComponent<光环>();
    ring->whiteColor = kWhite;
    ring->damage = damage;
    // Scaled from the template's force, since a reused copy still holds its last product: 3 with
    // scale 2 gives 6 every time, not 12 on the second spawn.
    ring->force = (own ? own->force : ring->force) * forceScale;
  }
  if (auto* sound = copy.GetComponent<engine::AudioCue>()) sound->Play();
}

}  // namespace game
