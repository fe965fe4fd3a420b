#pragma once
// Draws a sprite (a named recipe of the sprite data, or a particle burst) at its object's transform.

#include <string>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/tween/color_target.h"

namespace engine {

class SpriteRenderer : public Component, public ColorTarget {
  ENGINE_COMPONENT(SpriteRenderer)
 public:
  std::string sprite;
  Color color{1, 1, 1, 1};
  int sortingOrder = 0;
  bool flipX = false;
  // Where the sprite is drawn, relative to its object (a visual jitter). Not part of the object's
  // state: not scene data, not in the dump, never seen by the rules.
  Vec2 drawOffset{};

  void Describe(FieldVisitor& v) override {
    v.AssetField("sprite", sprite, AssetKind::Sprite);
    v.Field("color", color);
    v.Field("sortingOrder", sortingOrder);
    v.Field("flipX", flipX);
  }
  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

}  // namespace engine
