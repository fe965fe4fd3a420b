/*
 * Both queries walk from the object itself up to the root, so nested panels combine.
 */
#include "engine/ui/panel_alpha.h"

#include "engine/scene/scene_object.h"

namespace engine {

// Two nested alphas of 0.5 give 0.25; with no panel it is 1.
float PanelAlpha::EffectiveAlpha(const SceneObject& object) {
  float alpha = 1;
  for (const SceneObject* o = &object; o; o = o->parent())
    if (const auto* panel = o->GetComponent<PanelAlpha>()) alpha *= panel->alpha;
  return alpha;
}

bool PanelAlpha::PointerAllowed(const SceneObject& object) {
  for (const SceneObject* o = &object; o; o = o->parent())
    if (const auto* panel = o->GetComponent<PanelAlpha>(); panel && !panel->takesPointer) return false;
  return true;
}

}  // namespace engine
