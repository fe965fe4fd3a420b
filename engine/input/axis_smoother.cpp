/*
 * Moves a value toward a raw target at a limited rate, stopping at the target.
 */
#include "engine/input/axis_smoother.h"

#include <algorithm>

namespace engine {

void AxisSmoother::SetSensitivity(float unitsPerSecond) {
  sensitivity_ = std::max(unitsPerSecond, 0.0f);
}

void AxisSmoother::Advance(float raw, float dt) {
  if (raw * value_ < 0) value_ = 0;
  float step = sensitivity_ * dt;
  // At rate 3 and dt 0.1, 0.9 heading for 1 stops at 1, not 1.2.
  value_ = value_ < raw ? std::min(value_ + step, raw) : std::max(value_ - step, raw);
}

}  // namespace engine
