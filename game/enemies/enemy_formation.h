#pragma once
// A formation: a group of enemies built as one object, its enemies as children. When it is
// created it jumps to `startPos` and sweeps towards `targetPos` over kSweepSeconds, and it is
// removed with everything in it after kLifetimeSeconds, before the sweep is done: the target
// sets the sweep's direction and speed, not where it ends. Its enemies that die meanwhile go
// back to the pool but stay its children, so they are destroyed with it.

#include "engine/scene/behaviour.h"
#include "engine/sequence/sequence_waits.h"

namespace game {

class 敌人阵 : public engine::Behaviour {
  ENGINE_COMPONENT(敌人阵)
 public:
  static constexpr float kSweepSeconds = 14;
  static constexpr float kLifetimeSeconds = 8;

  engine::Vec3 startPos;
  engine::Vec3 targetPos;

  void Describe(engine::FieldVisitor& v) override {
    v.Field("startPos", startPos);
    v.Field("targetPos", targetPos);
    v.NeedsChildren(1, "the enemies of the formation");
  }
  void Start() override { StartSequence(Sweep()); }

  engine::Sequence Sweep();
};

}  // namespace game
