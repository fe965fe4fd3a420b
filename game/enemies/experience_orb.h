#pragma once
// The experience orb a slain enemy drops. Each time it is taken from the pool it bursts out a
// little, flies to the experience bar "Canvas/炮塔填充", gives the crystal one experience and
// the player one score on arrival, and goes back to the pool. All on scaled time.

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_path.h"
#include "engine/sequence/sequence_waits.h"

namespace game {

class 炮塔槽;

class experience : public engine::Behaviour {
  ENGINE_COMPONENT(experience)
 public:
  // The flight's phases, scaled seconds: before the burst, the burst's tween, then the wait
  // before the flight, the flight to the bar, and the stay after arrival.
  static constexpr float kHiddenSeconds = 0.1f;
  static constexpr float kBurstSeconds = 0.4f;
  static constexpr float kBurstHoldSeconds = 0.7f;
  static constexpr float kFlightSeconds = 1.3f;
  static constexpr float kArrivalSeconds = 0.6f;
  // Largest burst offset on each axis, world units.
  static constexpr float kBurstReach = 1;

  static constexpr engine::ScenePath<engine::SceneObject> kExperienceBar{"Canvas/炮塔填充"};
  static constexpr engine::ScenePath<炮塔槽> kCrystalBase{"炮塔阵"};

  void Describe(engine::FieldVisitor& v) override;

  void OnEnable() override;

  engine::Sequence Move();

 private:
  void ShowBody(bool shown);
  void Arrive();
};

}  // namespace game
