#pragma once
// A damage number, taken from the pool near a hurt target. The target runs `Show` on its own
// behaviour: the number pops to its display size, shrinks away and goes back to the pool at
// 1.1 s. If `Show` is cut off with its caller, the number's own `destroy` returns it at 1.5 s.
// Exactly one return happens per take. At most `maxShown` numbers are up at once (scene data on
// the number's template): in a flood of hits the newest would only bury the others, so further
// hits show none until some have gone.
//
// Hits of one element on one target within `mergeSeconds` of each other add up in one number,
// which pops again and holds on from the latest hit (`Absorb`). Where `crowdLimit` numbers are
// already up within `crowdRadius` of a new hit, the new hit shows none (`RoomAt`).
//
// Figures are whole numbers; below 10 a hit keeps one decimal when it has one ("7.5", "7").
// An element's number wears the element's mark ("⚡ 12"), so that no element is told apart by
// colour alone; with the colour-blind palette on, it takes the element's colour from that palette
// instead of the one its hit brought.

#include <cstdint>

#include <string>
#include <vector>

#include "engine/math/color.h"
#include "engine/scene/behaviour.h"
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
  // Scaled seconds within which a target's hits of one element add up; 0: every hit its own.
  float mergeSeconds = 0;
  // World units, and how many numbers may be up within them before a new one is left out; 0: no limit.
  float crowdRadius = 0;
  std::int32_t crowdLimit = 0;

  伤害数字() = default;
  伤害数字(const 伤害数字&) = default;
  伤害数字& operator=(const 伤害数字&) = delete;
  // A number torn down with its world, without being switched off first, leaves the crowd too.
  ~伤害数字() override { Forget(); }

  void Describe(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Whether another copy of `prefab` (a number template) may be shown now.
  static bool RoomFor(const 伤害数字& prefab);
  // Whether the numbers up around `at` leave room for one more copy of `prefab`.
  static bool RoomAt(const 伤害数字& prefab, engine::Vec3 at);
  // The figure of a hit of `damage`: whole from 10, one decimal below when it has one.
  static std::string Figure(double damage);

  // The colour and mark of a hit from `source`, whose own colour is `color`; before Show.
  void Style(DamageSource source, engine::Color color);
  // The element a source's numbers show, or kElementCount for a plain hit.
  static std::size_t ElementOf(DamageSource source);

  // Run it on the caller's behaviour: caller.StartSequence(number.Show(damage)).
  engine::Sequence Show(float damage);
  engine::Sequence destroy();
  // Adds a hit of `damage` from `source` to this number, if it is still the take `take`, shows a
  // hit of that element and its last hit came less than `mergeSeconds` ago; false otherwise.
  bool Absorb(std::uint32_t take, DamageSource source, float damage);
  // The take now being shown, for a later Absorb.
  std::uint32_t take() const { return takes; }

 private:
  // Back to the pool, unless the take that `take` counted has already ended.
  void ReturnIfStill(std::uint32_t take);
  void WriteText();
  void Forget();

  // The sum shown, its element (kElementCount for plain hits), its latest hit and when its hold ends.
  double total = 0;
  std::size_t element = kElementCount;
  double lastHitAt = 0;
  double holdUntil = 0;

  // Counts takes, so that a late sequence never returns a later take of this number.
  std::uint32_t takes = 0;
  // The mark of the hit being shown; empty for a plain one.
  std::string mark;
};

}  // namespace game
