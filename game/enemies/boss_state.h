#pragma once
// The status display of the boss: it floats below the boss (its offset in the data).

#include "game/enemies/status_display.h"

namespace game {

class BossState : public StatusDisplay {
  ENGINE_COMPONENT(BossState)
};

}  // namespace game
