/*
 * Scatters equal circles over a square sized for a target density, moves them by a fixed step and
 * hands them out as trigger proxies. Positions, velocities and proxies are parallel arrays, so one
 * index names the same circle in all three. Step leaves the proxies alone: BuildProxies must run
 * after it for them to show the move, and it rewrites the buffer that earlier spans point into.
 */
#include "bench/trigger_arena.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace bench {
namespace {

// splitmix64: the same numbers on every compiler, unlike the standard distributions.
class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  float Uniform(float low, float high) {
    // The top 24 bits fit a float exactly, so unit stays below 1.
    float unit = static_cast<float>(Next() >> 40) * 0x1p-24f;
    return low + (high - low) * unit;
  }

 private:
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::uint64_t state_;
};

}  // namespace

TriggerArena::TriggerArena(std::size_t count, std::uint64_t seed) {
  // Circles overlap when their centres are closer than a diameter: at density d each overlaps
  // d * pi * diameter^2 others on average.
  float diameter = 2 * kRadius;
  float density = kTargetOverlapsPerCircle / (std::numbers::pi_v<float> * diameter * diameter);
  // With 3 overlaps and diameter 1 the density is about 0.955, so 1000 circles get a side of about
  // 32.4.
  side_ = std::sqrt(static_cast<float>(count) / density);
  SplitMix random(seed);
  for (std::size_t i = 0; i < count; ++i) {
    positions_.push_back(
        {random.Uniform(kRadius, side_ - kRadius), random.Uniform(kRadius, side_ - kRadius)});
    float heading = random.Uniform(0, 2 * std::numbers::pi_v<float>);
    float speed = random.Uniform(kMinSpeed, kMaxSpeed);
    velocities_.push_back({speed * std::cos(heading), speed * std::sin(heading)});
  }
  proxies_.resize(count);
}

engine::Vec2 TriggerArena::Bounced(engine::Vec2 position, engine::Vec2 velocity) const {
  auto axis = [this](float p, float v) {
    // A circle past the wall but already heading back keeps its velocity; flipping it again would
    // hold it at the wall.
    bool leaving = (p < kRadius && v < 0) || (p > side_ - kRadius && v > 0);
    return leaving ? -v : v;
  };
  return {axis(position.x, velocity.x), axis(position.y, velocity.y)};
}

void TriggerArena::Step() {
  for (std::size_t i = 0; i < positions_.size(); ++i) {
    velocities_[i] = Bounced(positions_[i], velocities_[i]);
    positions_[i] += velocities_[i] * kStepSeconds;
  }
}

std::span<const engine::TriggerProxy> TriggerArena::BuildProxies() {
  for (std::size_t i = 0; i < positions_.size(); ++i) {
    engine::TriggerProxy& p = proxies_[i];
    p.id = static_cast<std::uint32_t>(i);
    p.userData = i;
    p.center = positions_[i];
    p.radius = kRadius;
    p.hasBody = true;
  }
  return proxies_;
}

double TriggerArena::MeanOverlapsPerCircle() const {
  if (positions_.empty()) return 0;
  std::vector<engine::Vec2> byX(positions_.begin(), positions_.end());
  std::sort(byX.begin(), byX.end(), [](engine::Vec2 a, engine::Vec2 b) { return a.x < b.x; });
  float reach = 2 * kRadius;
  std::size_t pairs = 0;
  // With centres sorted by x, the inner scan can stop at the first gap of a diameter, as later
  // ones are no nearer.
  for (std::size_t i = 0; i < byX.size(); ++i)
    for (std::size_t j = i + 1; j < byX.size() && byX[j].x - byX[i].x < reach; ++j)
      if ((byX[j] - byX[i]).SqrLength() < reach * reach) ++pairs;
  // Each pair counts for both of its circles: three that all overlap make 3 pairs and a mean of 2.
  return 2.0 * static_cast<double>(pairs) / static_cast<double>(byX.size());
}

}  // namespace bench
