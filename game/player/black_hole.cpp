/*
 * Grows a pooled hole and strikes whatever enters its trigger. OnEnable takes the damage from the
 * gun, OnTriggerEnter picks the sequence by tag, and each sequence hits its target once. Enemies
 * are also pulled and held for a moment; the boss only takes damage. Destroy ends the hole, with a
 * halo in its place if the gun has that skill, and returns it to the pool.
 */
#include "game/player/black_hole.h"

#include "engine/core/contract.h"
#include "engine/physics/trigger_collider.h"
#include "game/core/object_pool.h"
#include "game/enemies/enemy.h"
#include "game/player/gun.h"
#include "game/player/halo.h"
#include "game/enemies/enemy_tags.h"

namespace game {

namespace {
// The hole hits harder when the gun has the frost skill and the target carries frost.
float Boost(const Afflicted& target) {
  // Without a gun the factor is 1, as it is when either the skill or the frost is lacking.
  const Gun* gun = Gun::Instance();
  return gun && gun->isIceBuffBlack && target.iceNum >= 1 ? 黑洞::kFrostBoost : 1;
}
}  // namespace

void 黑洞::Describe(engine::FieldVisitor& v) {
  v.Field("force", force);
  v.Field("white", white, engine::Needs<光环>{});
  v.Field("numberColor", numberColor);
  v.NeedsTemplate("white", white, "the halo a black hole leaves with the black-to-white skill");
  v.NeedsComponent<engine::TriggerCircle>();
  v.NeedsSingleton<ObjectPool>();
  // Makes Destroy callable by name, so that it needs no direct call from code.
  v.Operation("Destroy", engine::ArgKind::None, [&](const engine::OperationArgument&) { Destroy(); });
}

void 黑洞::OnEnable() {
  // Read on each enable because the object is reused: a copy from the pool would otherwise keep
  // the damage of its last use.
  if (const Gun* gun = Gun::Instance()) damage = gun->blackDamage;
  engine().tweens().Scale(object(), 1, kGrowSeconds);
}

void 黑洞::OnTriggerEnter(engine::TriggerCollider& other) {
  engine::SceneObject& target = other.object();
  if (target.CompareTag(kEnemyTag))
    StartSequence(attrack(target.ref()));
  else if (target.CompareTag(kBossTag))
    StartSequence(AttrackBoss(target.ref()));
}

// The pull is the way to the centre, not normalised: farther enemies are pulled faster.
engine::Sequence 黑洞::attrack(engine::ObjectRef coll) {
  Enemy* enemy = coll ? coll->GetComponent<Enemy>() : nullptr;
  if (!enemy) co_return;  // gone since it touched the hole
  // Stops the enemy's own movement for the hold; the line after the wait must give it back, or the
  // enemy stays held.
  enemy->canMove = false;
  const float boost = Boost(*enemy);
  enemy->Hurt(object().position() - coll->position(), force * boost, damage * boost, numberColor, DamageSource::BlackHole);
  co_await engine::WaitSeconds(kHoldSeconds);
  // The enemy may have been destroyed during the wait, so the raw pointer is used only while the
  // reference still holds.
  if (coll) enemy->canMove = true;
}

engine::Sequence 黑洞::AttrackBoss(engine::ObjectRef coll) {
  Afflicted* boss = coll ? coll->GetComponent<Afflicted>() : nullptr;
  if (!boss) co_return;  // gone since it touched the hole
  // A zero direction and zero force: the boss is hurt but not moved, and the frost boost applies
  // to the damage alone.
  boss->Hurt({}, 0, damage * Boost(*boss), numberColor, DamageSource::BlackHole);
  co_await engine::WaitSeconds(kHoldSeconds);
}

void 黑洞::Destroy() {
  const Gun* gun = Gun::Instance();
  // The halo is placed before the hole goes back to the pool, while its position is still its own.
  // The template is checked only when the skill is on.
  if (gun && gun->isBalckToWhite && SK_EXPECT(white, "no halo template")) 光环::Spawn(*white, object().position(), gun->whiteDamage * kLeftHaloBoost, kLeftHaloBoost);
  if (ObjectPool* pool = ObjectPool::Instance(); SK_EXPECT(pool, engine::Missing<ObjectPool>(*this))) pool->PushObject(object());
}

}  // namespace game
