#pragma once
// The status display of an ordinary enemy: beside the enemy, at the height of its health stage,
// not over the fight above it (its offset in the data).

#include "game/enemies/status_display.h"

namespace game {

class EnemyState : public StatusDisplay {
  ENGINE_COMPONENT(EnemyState)
};

}  // namespace game
