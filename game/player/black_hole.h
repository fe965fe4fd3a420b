#pragma once
// The black hole a bullet leaves where it hits: it grows in, and every enemy that begins to touch
// it takes its damage and is pulled towards its centre and held for a while; a boss only takes
// the damage. Its template's animation calls `Destroy` at the end, which with the black-to-white
// skill leaves a halo of twice the strength.

#include "engine/math/color.h"
#include "engine/physics/trigger_collider.h"
#include "engine/scene/behaviour.h"
#include "engine/sequence/sequence_waits.h"

namespace game {

class 黑洞 : public engine::Behaviour {
  ENGINE_COMPONENT(黑洞)
 public:
  static constexpr float kGrowSeconds = 0.7f;
  // How long a caught enemy is held (and a boss's catch lasts).
  static constexpr float kHoldSeconds = 1.5f;
  // The skills' multipliers: frost empowering black holes, and the halo a black hole leaves.
  static constexpr float kFrostBoost = 2;
  static constexpr float kLeftHaloBoost = 2;
  static constexpr engine::Color kBlack{0, 0, 0, 1};

  float force = 0;
  engine::TemplateRef white;
  // Tint of the numbers of its hits: black unless the scene gives the hole's own colour (pure
  // black cannot be read over the dark arena floor).
  engine::Color numberColor = kBlack;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnTriggerEnter(engine::TriggerCollider& other) override;

  engine::Sequence attrack(engine::ObjectRef coll);
  engine::Sequence AttrackBoss(engine::ObjectRef coll);
  void Destroy();

  float holeDamage() const { return damage; }

 private:
  float damage = 0;
};

}  // namespace game
