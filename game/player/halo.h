#pragma once
// The white halo a bullet (or an ending black hole) leaves where it hits: every enemy or boss
// that begins to touch it takes its damage, and enemies are pushed away from its centre. Its
// template's animation plays it out and gives it back to the pool.

#include "engine/math/color.h"
#include "engine/physics/trigger_collider.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace game {

class 光环 : public engine::Behaviour {
  ENGINE_COMPONENT(光环)
 public:
  // Every halo's numbers are opaque white.
  static constexpr engine::Color kWhite{1, 1, 1, 1};

  engine::Color whiteColor;
  float damage = 0;
  float force = 0;

  void Describe(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::TriggerCollider& other) override;

  // Takes a halo of `halo` from the pool at `where`, dealing `damage` and pushing with
  // `forceScale` times the template's own force, and plays its sound.
  static void Spawn(const engine::SceneObject& halo, engine::Vec3 where, float damage, float forceScale);
};

}  // namespace game
