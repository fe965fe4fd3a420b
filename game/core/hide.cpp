/*
 * Looks up the pool singleton at each call and passes it this component's own object.
 */
#include "game/core/hide.h"

#include "engine/core/contract.h"

#include "game/core/object_pool.h"

namespace game {

void Hide::Describe(engine::FieldVisitor& v) {
  v.Operation("hide", engine::ArgKind::None, [&](const engine::OperationArgument&) { hide(); });
  v.NeedsSingleton<ObjectPool>();
}

void Hide::hide() {
  // Without a pool the object is left as it is.
  if (ObjectPool* pool = ObjectPool::Instance(); SK_EXPECT(pool, engine::Missing<ObjectPool>(*this))) pool->PushObject(object());
}

}  // namespace game
