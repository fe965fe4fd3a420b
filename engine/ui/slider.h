#pragma once
// A bar with a value in a range; the frontend draws its track and fill. A draggable slider
// follows a finger or the mouse held on it (or within `grabMargin` above and below, so that a
// thin bar is easy to take): the value goes to where along the bar the pointer is.

#include <cstdint>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class Slider : public Component {
  ENGINE_COMPONENT(Slider)
 public:
  float value = 0;
  float minValue = 0;
  float maxValue = 1;
  Color fillColor{1, 1, 1, 1};
  Color trackColor{0, 0, 0, 0.5f};
  bool draggable = false;
  // Canvas units above and below the bar that still take hold of it.
  float grabMargin = 0;

  void Describe(FieldVisitor& v) override {
    v.Field("value", value);
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("fillColor", fillColor);
    v.Field("trackColor", trackColor);
    v.Field("draggable", draggable);
    v.Field("grabMargin", grabMargin, NumberRange{0, 1000});
  }
  // The value is kept inside the range, as a slider widget does.
  void SetValue(float v) { value = v < minValue ? minValue : (v > maxValue ? maxValue : v); }
  float normalizedValue() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0; }

  // Whether a world point takes hold of the bar (its rectangle and the grab margin).
  bool Grabs(Vec2 worldPoint) const;
  // Sets the value from a world point's place along the bar, and counts the drag.
  void DragTo(Vec2 worldPoint);
  // Whether a pointer moved the value since the last call; its owner then takes the value.
  bool TakeDragged() {
    const bool dragged = dragged_;
    dragged_ = false;
    return dragged;
  }

  // The pointer that holds the slider.
  static constexpr int kNoPointer = -1;
  int capturedPointer = kNoPointer;

 protected:
  void OnSceneAttach() override;
  void OnSceneDetach() override;

 private:
  bool dragged_ = false;
};

}  // namespace engine
