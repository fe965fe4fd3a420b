#pragma once
// A damage number, taken from the pool near a hurt target. The target runs `Show` on its own
// behaviour: the number pops to its display size, shrinks away and goes back to the pool at
// 1.1 s. If `Show` is cut off with its caller, the number's own `destroy` returns it at 1.5 s.
// Exactly one return happens per take.

#include <cstdint>

#include "engine/engine.h"
#include "engine/sequence/sequence_waits.h"

namespace game {

class 伤害数字 : public engine::Behaviour {
  ENGINE_COMPONENT(伤害数字)
 public:
  static constexpr float kDisplayScale = 0.03f;
  static constexpr float kPopSeconds = 0.25f;
  static constexpr float kHoldSeconds = 0.4f;
  static constexpr float kShrinkSeconds = 0.7f;
  static constexpr float kFallbackReturnSeconds = 1.5f;

  void OnEnable() override;

  // Run it on the caller's behaviour: caller.StartSequence(number.Show(damage)).
  engine::Sequence Show(float damage);
  engine::Sequence destroy();

 private:
  // Back to the pool, unless the take that `take` counted has already ended.
  void ReturnIfStill(std::uint32_t take);

  // Counts takes, so that a late sequence never returns a later take of this number.
  std::uint32_t takes = 0;
};

}  // namespace game
