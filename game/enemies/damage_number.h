#pragma once
// A damage number, taken from the pool near a hurt target. The target runs `Show` on its own
// behaviour: the number pops to its display size, shrinks away and goes back to the pool at
// 1.1 s. If `Show` is cut off with its caller, the number's own `destroy` returns it at 1.5 s.
// Exactly one return happens per take. At most `maxShown` numbers are up at once (scene data on
// the number's template): in a flood of hits the newest would only bury the others, so further
// hits show none until some have gone.
//
// An element's number wears the element's mark ("⚡ 12.0"), so that no element is told apart by
// colour alone; with the colour-blind palette on, it takes the element's colour from that palette
// instead of the one its hit brought.

#include <cstdint>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/math/color.h"
#include "game/stats/damage_source.h"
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

  // The five elements, in this order: thunder, halo, black hole, burning, frost.
  static constexpr std::size_t kElementCount = 5;
  // 0: no limit.
  std::int32_t maxShown = 0;
  // Each element's mark before its numbers; and its number colour in the colour-blind palette.
  std::vector<std::string> elementMarks;
  std::vector<engine::Color> colourBlindColours;

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Whether another copy of `prefab` (a number template) may be shown now.
  static bool RoomFor(const 伤害数字& prefab);

  // The colour and mark of a hit from `source`, whose own colour is `color`; before Show.
  void Style(DamageSource source, engine::Color color);
  // The element a source's numbers show, or kElementCount for a plain hit.
  static std::size_t ElementOf(DamageSource source);

  // Run it on the caller's behaviour: caller.StartSequence(number.Show(damage)).
  engine::Sequence Show(float damage);
  engine::Sequence destroy();

 private:
  // Back to the pool, unless the take that `take` counted has already ended.
  void ReturnIfStill(std::uint32_t take);

  // Counts takes, so that a late sequence never returns a later take of this number.
  std::uint32_t takes = 0;
  // The mark of the hit being shown; empty for a plain one.
  std::string mark;
};

}  // namespace game
