#pragma once
// The interface rectangle of a widget under the Canvas: its size and pivot in canvas units, and
// optionally an anchor that keeps it at a place of its parent's rectangle (a corner, an edge)
// whatever the window's shape.

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

class RectSize : public Component {
  ENGINE_COMPONENT(RectSize)
 public:
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};
  bool anchored = false;
  Vec2 anchor{0.5f, 0.5f};        // in the parent's rectangle, 0..1
  Vec2 anchoredPosition{0, 0};    // offset of the pivot from the anchor
  // Takes its parent's size at every layout (a screen-wide overlay or container), so that what
  // is anchored inside it reaches the screen's edges at any window shape and interface scale.
  bool fillsParent = false;

  void Describe(FieldVisitor& v) override {
    v.Field("size", size);
    v.Field("pivot", pivot);
    v.Field("anchored", anchored);
    v.Field("anchor", anchor);
    v.Field("anchoredPosition", anchoredPosition);
    v.Field("fillsParent", fillsParent);
  }

  // Lower-left and upper-right corners in world units.
  void WorldCorners(Vec2& min, Vec2& max) const;
  bool Contains(Vec2 worldPoint) const;
};

}  // namespace engine
