#pragma once
// Marks a multi-shot turret: a turret template whose 炮塔 fields fire several bullets per shot.
// It has no fields and no logic of its own.

#include "engine/scene/behaviour.h"

namespace game {

class 多发炮塔 : public engine::Behaviour {
  ENGINE_COMPONENT(多发炮塔)
};

}  // namespace game
