#pragma once
// The status display of an ordinary enemy: it floats above an enemy.

#include "game/enemies/status_display.h"

namespace game {

class EnemyState : public StatusDisplay {
  ENGINE_COMPONENT(EnemyState)
 public:
  // Beside the enemy, at the height of its health stage, not over the fight above it.
  static constexpr engine::Vec3 kOffset{0.5f, 0.45f, 0};

 protected:
  engine::Vec3 FollowOffset() const override { return kOffset; }
};

}  // namespace game
