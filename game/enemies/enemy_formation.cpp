/*
 * Runs a formation's life as one sequence, in which the wait, not the tween, decides when it is
 * destroyed.
 */
#include "game/enemies/enemy_formation.h"

namespace game {

engine::Sequence 敌人阵::Sweep() {
  object().SetPosition(startPos);
  engine().tweens().Move(object(), targetPos, kSweepSeconds);
  co_await engine::WaitSeconds(kLifetimeSeconds);
  engine().world().Destroy(object());
}

}  // namespace game
