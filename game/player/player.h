#pragma once
// The player character: walks its rigid body from the move joystick (touch) or the keyboard axes,
// loops the footstep cue while it walks, and mirrors itself to face the way it goes. It also
// carries the character-wide facts others read: the control mode, the run's score and which
// special character was chosen.

#include <cstdint>

#include "engine/audio/audio_cue.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_collider.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_path.h"
#include "engine/scene/singleton.h"
#include "engine/ui/joystick.h"

namespace game {

class Player : public engine::Behaviour {
  ENGINE_COMPONENT(Player)
 public:
  engine::Ref<engine::Joystick> moveJoy;
  // True: two on-screen joysticks; false: keyboard and mouse. Set when the run starts.
  bool isMobile = false;
  // World units per second at full deflection.
  float speed = 0;
  engine::Ref<engine::RigidBody> rb;
  engine::Ref<engine::TriggerCollider> coll;
  engine::Ref<engine::AudioCue> jumpAud;
  engine::Ref<engine::AudioCue> moveAud;
  // The footstep loop is playing.
  bool isPlay = false;
  std::int32_t score = 0;
  bool isEngineer = false;
  bool isGambler = false;

  // Scene objects the player looks up, unless the scene data sets the fields.
  static constexpr engine::ScenePath<engine::AudioCue> kJumpCue{"音乐/跳跃"};
  static constexpr engine::ScenePath<engine::AudioCue> kMoveCue{"音乐/移动"};
  static constexpr engine::ScenePath<engine::Joystick> kMoveJoystick{"Canvas/操作面板/移动摇杆"};

  // The chosen character's: null until one is chosen (the selection makes it from a template),
  // so that a miss is a state of the game, not a fault of the data.
  static Player* Instance() { return engine::Instance<Player>(); }

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  void Movement();

 private:
  struct MoveInput {
    float h = 0, v = 0;
    // Which way to face: its sign counts, 0 keeps the facing.
    float facing = 0;
  };
  MoveInput ReadInput() const;
  void UpdateFootsteps(bool moving);
  void Face(float facing);
};

}  // namespace game
