/*
 * Keeps a label's text and style as plain fields, which Describe hands to a visitor and
 * ColorTarget opens to colour changes.
 */
#pragma once
// A line (or a few lines) of text drawn by the frontend.

#include <string>

#include "engine/math/color.h"
#include "engine/scene/component.h"
#include "engine/tween/color_target.h"

namespace engine {

// The names in kAligns follow this order, so a new value needs its name at the same place.
enum class TextAlign { Left, Center, Right };

class TextLabel : public Component, public ColorTarget {
  ENGINE_COMPONENT(TextLabel)
 public:
  std::string text;
  Color color{1, 1, 1, 1};
  float fontSize = 32;  // canvas units
  TextAlign align = TextAlign::Center;
  bool bold = false;
  bool outline = false;
  Color outlineColor{0, 0, 0, 1};

  void Describe(FieldVisitor& v) override {
    static constexpr std::string_view kAligns[] = {"Left", "Center", "Right"};
    v.Field("text", text);
    v.Field("color", color);
    // The range goes to the visitor only; direct writes aren't checked.
    v.Field("fontSize", fontSize, NumberRange{0, 1000});
    v.Field("align", align, kAligns);
    v.Field("bold", bold);
    v.Field("outline", outline);
    v.Field("outlineColor", outlineColor);
  }
  // The outline's colour isn't touched through this interface.
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

}  // namespace engine
