#pragma once
// Keeps a turret's level label in step with the camera's zoom: as the view widens the turrets
// look smaller, and the label's rectangle shrinks with them (never below zero).

#include "engine/scene/behaviour.h"

namespace game {

class 炮塔等级适应 : public engine::Behaviour {
  ENGINE_COMPONENT(炮塔等级适应)
 public:
  // At an orthographic size of kReferenceSize the label is kWidth × kHeight; each unit of size
  // beyond it takes kShrinkPerUnit off both.
  static constexpr float kReferenceSize = 5;
  static constexpr float kWidth = 64;
  static constexpr float kHeight = 20;
  static constexpr float kShrinkPerUnit = 3;

  void Describe(engine::FieldVisitor& v) override;
  void Update() override;

  static engine::Vec2 SizeFor(float orthographicSize);
};

}  // namespace game
