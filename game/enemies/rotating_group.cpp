#include "game/enemies/rotating_group.h"

#include <cmath>

#include "engine/engine.h"

namespace game {

// Kept within one turn, so that a long run loses no precision in the angle.
void 旋转敌人::Update() {
  object().SetLocalRotation(std::fmod(object().localRotation() + kDegreesPerFrame, 360.0f));
}

}  // namespace game
