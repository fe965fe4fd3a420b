#pragma once
// Gives its object back to the pool; effect animations call `hide` when they have played out.

#include "engine/scene/behaviour.h"

namespace game {

class Hide : public engine::Behaviour {
  ENGINE_COMPONENT(Hide)
 public:
  void Describe(engine::FieldVisitor& v) override;

  void hide();
};

}  // namespace game
