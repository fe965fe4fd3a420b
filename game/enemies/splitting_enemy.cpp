/*
 * Takes copies of the `enemy` template from the pool, places them where the splitter stands and
 * tweens each one outwards. Nothing here hides or removes the splitter itself.
 */
#include "game/enemies/splitting_enemy.h"

#include "engine/core/contract.h"

#include "game/core/object_pool.h"
#include "game/enemies/enemy.h"

namespace game {

void 分裂敌人::Describe(engine::FieldVisitor& v) {
  v.Field("enemy", enemy, engine::Needs<Enemy>{});
  v.NeedsTemplate("enemy", enemy, "the enemies it splits into");
  v.NeedsComponent<Enemy>();
  v.NeedsSingleton<ObjectPool>();
}

int 分裂敌人::Divide() {
  ObjectPool* pool = ObjectPool::Instance();
  // Without a pool or a template nothing is spawned and the caller gets 0.
  if (!SK_EXPECT(pool, engine::Missing<ObjectPool>(*this)) || !SK_EXPECT(enemy, "no template to split into")) return 0;
  const engine::Vec3 from = object().position();
  int count = 0;
  // Even the lowest draw, 2, is above a count of 1, so a second child is certain. Draws of 3 and
  // then 2 stop the loop at two children.
  do {
    engine::SceneObject& child = pool->GetObject(*enemy);
    child.SetPosition(from);
    const float u = engine().random().Range(-kScatter, kScatter);
    const float v = engine().random().Range(-kScatter, kScatter);
    engine().tweens().Move(child, from + engine::Vec3{u, v, 0}, kScatterSeconds);
    ++count;
  } while (count < engine().random().Range(kBoundLow, kBoundEnd));
  return count;
}

}  // namespace game
