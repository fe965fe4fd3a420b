/*
 * Sets the position afresh in each Update from the stored reference and offset, which FollowObj
 * replaces together.
 */
#include "game/core/follow.h"

namespace game {

void Follow::Update() {
  if (follow) object().SetPosition(follow->position() + offset);
}

void Follow::FollowObj(engine::SceneObject& transform, engine::Vec3 Offset) {
  follow = transform.ref();
  offset = Offset;
}

void Follow::FollowNamed(std::string_view pathOrName) {
  engine::World& world = engine().world();
  engine::SceneObject* target = world.FindPath(pathOrName);
  if (!target) target = world.Find(pathOrName);
  // Passing the current offset back keeps it; an unknown name keeps the old target.
  if (target) FollowObj(*target, offset);
}

}  // namespace game
