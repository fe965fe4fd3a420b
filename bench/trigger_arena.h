#pragma once
// A crowded late-game scene for trigger benchmarks: N circles of one size moving in a square
// arena and bouncing off its walls, dense enough that each overlaps about three others (enemies
// packed around the crystal, bullets in flight). Deterministic for a given count and seed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/vector.h"
#include "engine/physics/trigger_proxy.h"

namespace bench {

class TriggerArena {
 public:
  static constexpr float kRadius = 0.5f;
  static constexpr float kTargetOverlapsPerCircle = 3.0f;
  static constexpr float kMinSpeed = 0.5f;
  static constexpr float kMaxSpeed = 6.0f;
  static constexpr float kStepSeconds = 1.0f / 60.0f;
  // Steps a benchmark runs before measuring: a second of play, so buffers have grown.
  static constexpr int kWarmUpSteps = 60;

  explicit TriggerArena(std::size_t count, std::uint64_t seed = 1);

  // Moves every circle by one step, first turning back those leaving the arena.
  void Step();
  // The velocity a circle at `position` moves with this step: reflected off a wall it is crossing.
  engine::Vec2 Bounced(engine::Vec2 position, engine::Vec2 velocity) const;
  // One proxy per circle (id and user data = index, all with a body), rebuilt from the positions.
  std::span<const engine::TriggerProxy> BuildProxies();
  // Mean number of other circles each circle overlaps, counted by a sweep along x.
  double MeanOverlapsPerCircle() const;

  float side() const { return side_; }
  std::span<const engine::Vec2> positions() const { return positions_; }
  std::span<const engine::Vec2> velocities() const { return velocities_; }

 private:
  float side_ = 0;
  std::vector<engine::Vec2> positions_;
  std::vector<engine::Vec2> velocities_;
  std::vector<engine::TriggerProxy> proxies_;
};

}  // namespace bench
