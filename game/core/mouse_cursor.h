#pragma once
// The aim cursor of mouse-and-keyboard play: follows the mouse in the world and keeps the system
// pointer hidden. In touch mode it switches its object off for the rest of the scene.

#include "engine/scene/behaviour.h"

namespace game {

class Mouse : public engine::Behaviour {
  ENGINE_COMPONENT(Mouse)
 public:
  void Update() override;
};

}  // namespace game
