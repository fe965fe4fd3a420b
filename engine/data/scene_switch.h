#pragma once
// Lets scene data change the scene: bind a button or an animation event to "Load" (a scene's
// name), "LoadIndex" (its index), "Reload" (the running scene again) or "Quit". The load happens at the end of the frame, through
// the running SceneManager.

#include "engine/scene/component.h"

namespace engine {

class SceneSwitch : public Component {
  ENGINE_COMPONENT(SceneSwitch)
 public:
  void Describe(FieldVisitor& v) override;
};

}  // namespace engine
