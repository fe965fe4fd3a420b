#pragma once
// A shot of an elite's spit: it flies straight at `speed` from where it was launched, costs the
// crystal `damage` when it reaches the crystal's contact area and goes back to the pool then, or
// after `lifeSeconds` in flight. Bullets pass through it.

#include <cstdint>

#include "engine/engine.h"
#include "engine/scene/scene_path.h"

namespace game {

class 炮塔槽;

class EliteSpit : public engine::Behaviour {
  ENGINE_COMPONENT(EliteSpit)
 public:
  static constexpr engine::ScenePath<炮塔槽> kCrystalBase{"炮塔阵"};

  float speed = 4;
  std::int32_t damage = 1;
  float lifeSeconds = 6;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void Update() override;
  void OnTriggerEnter(engine::TriggerCollider& other) override;

  // Sends the shot off along `direction` (a unit vector).
  void Launch(engine::Vec2 direction);

 private:
  void Land();
  float flown_ = 0;
};

}  // namespace game
