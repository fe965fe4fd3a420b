#pragma once
// Keeps its object inside the main camera's view, `margin` world units in from the edges, so
// that the character cannot walk out of the arena (the arena has no walls: physics reports
// overlaps only).

#include "engine/scene/behaviour.h"

namespace game {

class ArenaBounds : public engine::Behaviour {
  ENGINE_COMPONENT(ArenaBounds)
 public:
  float margin = 0;

  void Describe(engine::FieldVisitor& v) override { v.Field("margin", margin, engine::NumberRange{0, 1000}); }
  void Update() override;
};

}  // namespace game
