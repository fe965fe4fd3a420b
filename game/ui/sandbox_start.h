#pragma once
// Starts a run in the sandbox arena, without the character selection: it switches the scene's
// character on, hands it the control mode of the selection screen, and shows the control panel
// with the on-screen joysticks on touch devices only. An arena that stands late in a run grows
// the turrets it starts with to `turretLevel`.

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_path.h"

namespace game {

class SandboxStart : public engine::Behaviour {
  ENGINE_COMPONENT(SandboxStart)
 public:
  static constexpr engine::ScenePath<engine::SceneObject> kMoveJoystick{"Canvas/操作面板/移动摇杆"};
  static constexpr engine::ScenePath<engine::SceneObject> kShootJoystick{"Canvas/操作面板/射击摇杆"};

  // The level of the arena's turrets at the start; 0 leaves them as they are.
  std::int32_t turretLevel = 0;

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;

 private:
  void GrowTurrets() const;
};

}  // namespace game
