#pragma once
// An interface element that slides in from an offset and fades in after a delay, with its own
// sound as it lands. It takes the pointer from the moment it starts to show, and a button pressed
// while it slides holds still under the finger or mouse until it is let go, so the press clicks
// it; then it slides on home.

#include "engine/scene/behaviour.h"
#include "engine/sequence/sequence_waits.h"

namespace game {

class 入场 : public engine::Behaviour {
  ENGINE_COMPONENT(入场)
 public:
  static constexpr float kEntranceSeconds = 0.8f;
  // A button let go during its slide goes the rest of the way home in this long.
  static constexpr float kSettleSeconds = 0.2f;

  // Delay before the entrance, scaled seconds.
  float offsetTime = 0;
  // Where the element comes from, relative to its resting position, in world units.
  engine::Vec3 offset;

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;
  void Update() override;

  engine::Sequence Enter();

 private:
  void HoldWhilePressed();

  bool sliding = false;
  bool held = false;
  engine::Vec3 resting;
  engine::Vec3 heldAt;
  double slideEnds = 0;
};

}  // namespace game
