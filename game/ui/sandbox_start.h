#pragma once
// Starts a run in the sandbox arena, without the character selection: it switches the scene's
// character on, hands it the control mode of the selection screen, and shows the control panel
// with the on-screen joysticks on touch devices only.

#include "engine/engine.h"

namespace game {

class SandboxStart : public engine::Behaviour {
  ENGINE_COMPONENT(SandboxStart)
 public:
  void Start() override;
};

}  // namespace game
