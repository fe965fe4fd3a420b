#pragma once
// A bar with a value in a range; the frontend draws its track and fill.

#include "engine/math/color.h"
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

  void Describe(FieldVisitor& v) override {
    v.Field("value", value);
    v.Field("minValue", minValue);
    v.Field("maxValue", maxValue);
    v.Field("fillColor", fillColor);
    v.Field("trackColor", trackColor);
  }
  // The value is kept inside the range, as a slider widget does.
  void SetValue(float v) { value = v < minValue ? minValue : (v > maxValue ? maxValue : v); }
  float normalizedValue() const { return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0; }
};

}  // namespace engine
