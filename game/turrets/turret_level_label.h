#pragma once
// Keeps a turret's level label in step with the camera's zoom: as the view widens the turrets
// look smaller, and the label's rectangle and its text shrink with them (never below zero).

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"

namespace game {

class 炮塔等级适应 : public engine::Behaviour {
  ENGINE_COMPONENT(炮塔等级适应)
 public:
  // At an orthographic size of referenceSize the label is `size` with the text at the size its
  // data gives; each unit of size beyond it takes shrinkPerUnit of that off both.
  float referenceSize = 5;
  engine::Vec2 size{64, 20};
  float shrinkPerUnit = 0.15f;

  void Describe(engine::FieldVisitor& v) override;
  void Update() override;

  // The share of its full size the label has at a camera's orthographic size.
  float ShareFor(float orthographicSize) const;

 private:
  // The text's size at the reference zoom, read once from the label.
  float fullFontSize_ = 0;
};

}  // namespace game
