#pragma once
// An interface element that slides in from an offset and fades in after a delay, with its own
// sound as it lands.

#include "engine/engine.h"
#include "engine/sequence/sequence_waits.h"

namespace game {

class 入场 : public engine::Behaviour {
  ENGINE_COMPONENT(入场)
 public:
  static constexpr float kEntranceSeconds = 0.8f;

  // Delay before the entrance, scaled seconds.
  float offsetTime = 0;
  // Where the element comes from, relative to its resting position, in world units.
  engine::Vec3 offset;

  void Describe(engine::FieldVisitor& v) override;
  void Start() override;

  engine::Sequence Enter();
};

}  // namespace game
