/*
 * Places pooled enemies on a circle about the crystal's current position, all within one call, and
 * returns the banner line unchanged.
 */
#include "game/events/ring_event.h"

#include <cmath>
#include <numbers>

#include "engine/core/contract.h"
#include "engine/scene/path_lookup.h"
#include "game/core/object_pool.h"
#include "game/enemies/enemy.h"

namespace game {

void RingEvent::Describe(engine::FieldVisitor& v) {
  DescribeWords(v);
  v.Field("enemy", enemy, engine::Needs<Enemy>{});
  v.NeedsTemplate("enemy", enemy, "the enemies of the ring");
  v.Field("count", count, engine::NumberRange{1, 500});
  v.Field("radius", radius, engine::NumberRange{1, 100});
  v.LooksUp(kCrystal);
  v.NeedsSingleton<ObjectPool>();
}

std::string RingEvent::Begin() {
  // Drawn before the checks, so the random stream advances equally whether or not the ring can be
  // placed.
  const float turn = engine().random().Range(0.0f, 2 * std::numbers::pi_v<float>);
  ObjectPool* pool = ObjectPool::Instance();
  const engine::SceneObject* crystal = engine::FindAtPath(kCrystal, *this);
  // If the pool, crystal or template is absent no enemy appears, yet the banner text is still
  // returned.
  if (SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) && crystal && enemy) {
    const engine::Vec3 centre = crystal->position();
    for (std::int32_t i = 0; i < count; ++i) {
      // Equal steps round the full turn: 24 enemies stand 15 degrees apart.
      const float angle = turn + 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
      pool->GetObject(*enemy).SetPosition(centre + engine::Vec3{std::cos(angle) * radius, std::sin(angle) * radius, 0});
    }
  }
  return text;
}

}  // namespace game
