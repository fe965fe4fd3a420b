#pragma once
// A smoothed input axis: follows a raw value of −1, 0 or 1 at a fixed rate, so that movement
// eases in and out instead of snapping.

namespace engine {

class AxisSmoother {
 public:
  // Engine default: the value covers the whole 0..1 range in a third of a second.
  static constexpr float kDefaultSensitivity = 3;

  float value() const { return value_; }
  float sensitivity() const { return sensitivity_; }
  // Units per second; negative values are taken as 0.
  void SetSensitivity(float unitsPerSecond);

  // Moves toward `raw` by sensitivity × `dt`, never past it. When `raw` has the opposite sign of
  // the current value, the value first jumps to 0, so a reversal does not have to unwind.
  void Advance(float raw, float dt);
  // Back at rest.
  void Reset() { value_ = 0; }

 private:
  float value_ = 0;
  float sensitivity_ = kDefaultSensitivity;
};

}  // namespace engine
