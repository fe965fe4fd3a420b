#include "game/core/follow.h"

namespace game {

void Follow::Update() {
  if (follow) object().SetPosition(follow->position() + offset);
}

void Follow::FollowObj(engine::SceneObject& transform, engine::Vec3 Offset) {
  follow = transform.ref();
  offset = Offset;
}

}  // namespace game
