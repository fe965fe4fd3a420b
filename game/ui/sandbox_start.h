#pragma once
// Starts a run in the sandbox arena, without the character selection: it switches the scene's
// character on, hands it the control mode of the selection screen, and shows the control panel
// with the on-screen joysticks on touch devices only.

#include "engine/engine.h"
#include "engine/scene/scene_path.h"

namespace game {

class SandboxStart : public engine::Behaviour {
  ENGINE_COMPONENT(SandboxStart)
 public:
  static constexpr engine::ScenePath<engine::SceneObject> kMoveJoystick{"Canvas/操作面板/移动摇杆"};
  static constexpr engine::ScenePath<engine::SceneObject> kShootJoystick{"Canvas/操作面板/射击摇杆"};

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;
};

}  // namespace game
