#pragma once
// An on-screen stick: a finger that lands on it drags the handle; horizontal and vertical read
// −1..1. A gamepad stick or scripted input can drive it by the joystick object's name.

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class Joystick : public Component {
  ENGINE_COMPONENT(Joystick)
 public:
  // How far the handle travels from the centre, in canvas units.
  float handleRange = 80;

  void Describe(FieldVisitor& v) override { v.Field("handleRange", handleRange, NumberRange{1, 10000}); }

  float horizontal() const { return value_.x; }
  float vertical() const { return value_.y; }
  Vec2 value() const { return value_; }
  // Clamped to the unit circle.
  void SetValue(Vec2 value);

  // The pointer that holds the stick.
  static constexpr int kNoPointer = -1;
  int capturedPointer = kNoPointer;

 protected:
  void OnSceneAttach() override;
  void OnSceneDetach() override;

 private:
  Vec2 value_;
};

}  // namespace engine
