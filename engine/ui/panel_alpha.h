#pragma once
// Alpha multiplied into everything below it; a panel may take pointer input or let it pass.

#include "engine/scene/component.h"

namespace engine {

class PanelAlpha : public Component {
  ENGINE_COMPONENT(PanelAlpha)
 public:
  float alpha = 1;
  // When false, nothing in this panel's subtree answers the pointer.
  bool takesPointer = true;
  // A dialog: while it takes pointer input and shows, pointers and the focus reach only the
  // buttons inside it.
  bool modal = false;

  void Describe(FieldVisitor& v) override {
    v.Field("alpha", alpha, NumberRange{0, 1});
    v.Field("takesPointer", takesPointer);
    v.Field("modal", modal);
  }

  // The product of every panel alpha on the object and its ancestors.
  static float EffectiveAlpha(const SceneObject& object);
  // False when the object or an ancestor carries a panel that doesn't take pointer input.
  static bool PointerAllowed(const SceneObject& object);
};

}  // namespace engine
