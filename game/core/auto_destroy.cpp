/*
 * Leaves the countdown to the world: Start makes one delayed Destroy call and keeps no timer.
 */
#include "game/core/auto_destroy.h"

namespace game {

void 自动销毁::Start() { engine().world().Destroy(object(), kLifeSeconds); }

}  // namespace game
