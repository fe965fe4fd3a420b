/*
 * Lets scene data trigger a return to the pool; without a pool the object is left as it is.
 */
#include "game/core/hide.h"

#include "game/core/object_pool.h"

namespace game {

void Hide::Describe(engine::FieldVisitor& v) {
  v.Operation("hide", engine::ArgKind::None, [&](const engine::OperationArgument&) { hide(); });
}

void Hide::hide() {
  if (ObjectPool* pool = ObjectPool::Instance()) pool->PushObject(object());
}

}  // namespace game
