#pragma once
// An on-screen stick: a finger that lands on it drags the handle; horizontal and vertical read
// −1..1. A gamepad stick or scripted input can drive it by the joystick object's name.
//
// A floating stick also answers a finger that lands anywhere in its area (a share of its
// parent's rectangle, such as the left half of the screen): the stick moves under the finger
// and is dragged from there, and goes back to its resting place when the finger lifts. Floating
// is the UiSystem's choice (a setting); without an area the stick stays where it is.

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class Joystick : public Component {
  ENGINE_COMPONENT(Joystick)
 public:
  // How far the handle travels from the centre, in canvas units.
  float handleRange = 80;
  // Where a finger places a floating stick, as shares (0..1) of the parent's rectangle from its
  // lower-left corner; an empty area keeps the stick fixed.
  Vec2 floatAreaMin{0, 0};
  Vec2 floatAreaMax{0, 0};

  void Describe(FieldVisitor& v) override;

  float horizontal() const { return value_.x; }
  float vertical() const { return value_.y; }
  Vec2 value() const { return value_; }
  // Clamped to the unit circle.
  void SetValue(Vec2 value);

  // Whether a world point lies in the floating area (false without one, or without a parent
  // rectangle to measure it in).
  bool FloatAreaContains(Vec2 worldPoint) const;
  // Moves the stick's centre to a world point until ReturnToRest; the layout keeps it there.
  void PlaceAt(Vec2 worldPoint);
  void ReturnToRest();
  bool placed() const { return placed_; }

  // The pointer that holds the stick.
  static constexpr int kNoPointer = -1;
  int capturedPointer = kNoPointer;

 protected:
  void OnSceneAttach() override;
  void OnSceneDetach() override;

 private:
  Vec2 value_;
  bool placed_ = false;
  // Where the data puts the stick, while it is placed elsewhere.
  Vec2 restAnchoredPosition_;
  Vec3 restLocalPosition_;
};

}  // namespace engine
