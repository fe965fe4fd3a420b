#pragma once
// Shows the gold balance kept in the store on its text label (the menu's balance).

#include "engine/scene/behaviour.h"

namespace game {

class GoldLabel : public engine::Behaviour {
  ENGINE_COMPONENT(GoldLabel)
 public:
  void Describe(engine::FieldVisitor& v) override;
  void Update() override;
};

}  // namespace game
