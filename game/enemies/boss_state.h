#pragma once
// The status display of the boss: it floats below the boss.

#include "game/enemies/status_display.h"

namespace game {

class BossState : public StatusDisplay {
  ENGINE_COMPONENT(BossState)
 public:
  static constexpr engine::Vec3 kOffset{0, -0.35f, 0};

 protected:
  engine::Vec3 FollowOffset() const override { return kOffset; }
};

}  // namespace game
