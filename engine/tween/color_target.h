#pragma once
// A component whose colour a tween can animate (sprites, text labels, fill images).

#include "engine/math/color.h"

namespace engine {

class ColorTarget {
 public:
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;

 protected:
  ~ColorTarget() = default;
};

}  // namespace engine
