#pragma once
// Shows the system pointer once, when its object is created (menus and panels).

#include "engine/scene/behaviour.h"

namespace game {

class MouseShow : public engine::Behaviour {
  ENGINE_COMPONENT(MouseShow)
 public:
  void Start() override;
};

}  // namespace game
