#pragma once
// An image shown up to a fill amount: a bar filling left to right, or a radial sweep.

#include <string>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/tween/color_target.h"

namespace engine {

enum class FillMethod { Horizontal, Vertical, Radial };

class FillImage : public Component, public ColorTarget {
  ENGINE_COMPONENT(FillImage)
 public:
  std::string sprite;
  Color color{1, 1, 1, 1};
  FillMethod method = FillMethod::Horizontal;
  float fillAmount = 1;

  void Describe(FieldVisitor& v) override {
    static constexpr std::string_view kMethods[] = {"Horizontal", "Vertical", "Radial"};
    v.AssetField("sprite", sprite, AssetKind::Sprite);
    v.Field("color", color);
    v.Field("method", method, kMethods);
    v.Field("fillAmount", fillAmount, NumberRange{0, 1});
  }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  void SetFill(float amount) { fillAmount = amount < 0 ? 0 : (amount > 1 ? 1 : amount); }
};

}  // namespace engine
