#pragma once
// Starts a run in the sandbox arena, where the character is placed and switched on by the scene
// itself: it hands the control mode of the selection screen to the player and shows the control
// panel with the on-screen joysticks on touch devices only.

#include "engine/engine.h"

namespace game {

class SandboxStart : public engine::Behaviour {
  ENGINE_COMPONENT(SandboxStart)
 public:
  void Start() override;
};

}  // namespace game
