/*
 * Times a pooled shot and ends it in one place. Launch gives the body its velocity once, Update
 * counts the flight time, and either the timer or a touch on an object tagged "home" calls Land,
 * which hands the object back to the pool.
 */
#include "game/enemies/elite_spit.h"

#include <cmath>
#include <numbers>

#include "engine/core/contract.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_collider.h"
#include "engine/scene/path_lookup.h"
#include "game/core/object_pool.h"
#include "game/progression/crystal_base.h"

namespace game {

void EliteSpit::Describe(engine::FieldVisitor& v) {
  v.Field("speed", speed, engine::NumberRange{0.1, 100});
  v.Field("damage", damage, engine::NumberRange{0, 1000});
  v.Field("lifeSeconds", lifeSeconds, engine::NumberRange{0.1, 60});
  v.NeedsComponent<engine::RigidBody>();
  v.LooksUp(kCrystalBase);
  v.NeedsSingleton<ObjectPool>();
}

// Copies are reused, so the time flown in an earlier flight must not count against this one.
void EliteSpit::OnEnable() { flown_ = 0; }

void EliteSpit::Launch(engine::Vec2 direction) {
  flown_ = 0;
  if (auto* body = object().GetComponent<engine::RigidBody>()) body->velocity = direction * speed;
  // The sprite turns to its heading, in degrees: direction (0, 1) gives 90, (-1, 0) gives 180.
  object().SetRotation(std::atan2(direction.y, direction.x) * 180 / std::numbers::pi_v<float>);
}

void EliteSpit::Update() {
  flown_ += engine().time().dt();
  if (flown_ >= lifeSeconds) Land();
}

void EliteSpit::OnTriggerEnter(engine::TriggerCollider& other) {
  if (!other.object().CompareTag("home")) return;
  // The shot lands even when no base is found; then nothing is damaged.
  if (炮塔槽* base = engine::FindAtPath(kCrystalBase, *this)) base->DecreaseHealth(damage);
  Land();
}

void EliteSpit::Land() {
  if (ObjectPool* pool = ObjectPool::Instance(); SK_EXPECT(pool, engine::Missing<ObjectPool>(*this))) pool->PushObject(object());
}

}  // namespace game
