#pragma once
// Touch aim assist, on the shoot joystick: when the player has it on and aims with the on-screen
// stick, the aim turns part of the way towards the nearest enemy (or the boss) that lies within a
// narrow cone around the stick's direction and within reach. Only the direction changes: the
// trigger, the volley and the bullets are the gun's as ever, and without an enemy in the cone the
// aim is the stick's own.

#include "engine/math/vector.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace game {

class AimAssist : public engine::Behaviour {
  ENGINE_COMPONENT(AimAssist)
 public:
  // Half the cone's opening, degrees either side of the stick's direction.
  float coneDegrees = 12;
  // How far from the gun an enemy may be, world units.
  float range = 7;
  // The share of the angle to the target that the aim turns by: 0 nothing, 1 straight at it.
  float pull = 0.6f;

  void Describe(engine::FieldVisitor& v) override;

  // `aim` (unit length) from `from`, turned towards the nearest enemy in the cone.
  engine::Vec2 Assisted(engine::Vec2 from, engine::Vec2 aim) const;

 private:
  // The nearest target's position in the cone, if any, searched below `object`.
  bool NearestInCone(const engine::SceneObject& object, engine::Vec2 from, engine::Vec2 aim, float cosCone,
                     engine::Vec2& best, float& bestDistance) const;
};

}  // namespace game
