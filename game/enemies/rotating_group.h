#pragma once
// A group of enemies that turns about the view axis, counter-clockwise, by a fixed angle every
// frame: it does not depend on the frame time, so the group turns even while the game is paused.

#include "engine/scene/behaviour.h"

namespace game {

class 旋转敌人 : public engine::Behaviour {
  ENGINE_COMPONENT(旋转敌人)
 public:
  static constexpr float kDegreesPerFrame = 6;

  void Update() override;
};

}  // namespace game
