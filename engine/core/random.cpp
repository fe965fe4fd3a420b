#include "engine/core/random.h"

#include <algorithm>
#include <bit>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// 2^24 - 1: the largest 24-bit value, so that it maps to exactly 1.
constexpr float kLargestUnitBits = 16777215.0f;

}  // namespace

void Random::Seed(std::uint64_t seed) {
  // Two consecutive splitmix64 outputs are never both zero, so the state never is.
  for (int half = 0; half < 2; ++half) {
    const std::uint64_t word = SplitMix64(seed);
    state_[2 * half] = static_cast<std::uint32_t>(word);
    state_[2 * half + 1] = static_cast<std::uint32_t>(word >> 32);
  }
}

std::uint32_t Random::NextU32() {
  const std::uint32_t result = std::rotl(state_[1] * 5u, 7) * 9u;
  const std::uint32_t shifted = state_[1] << 9;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= shifted;
  state_[3] = std::rotl(state_[3], 11);
  return result;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Lemire's multiply-and-reject: the high word of draw × span is uniform once the low words
  // that would over-represent some results are rejected.
  const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(b) - a);
  std::uint64_t product = std::uint64_t{NextU32()} * span;
  if (static_cast<std::uint32_t>(product) < span) {
    const std::uint32_t threshold = (0u - span) % span;
    while (static_cast<std::uint32_t>(product) < threshold)
      product = std::uint64_t{NextU32()} * span;
  }
  return static_cast<int>(a + static_cast<std::int64_t>(product >> 32));
}

float Random::Range(float a, float b) { return Between(a, b, Value()); }

float Random::Value() { return UnitFromBits(NextU32()); }

Vec3 Random::InsideUnitSphere() {
  for (;;) {
    const Vec3 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (point.SqrLength() <= 1.0f) return point;
  }
}

Vec2 Random::InsideUnitCircle() {
  for (;;) {
    const Vec2 point{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (point.SqrLength() <= 1.0f) return point;
  }
}

float Random::UnitFromBits(std::uint32_t bits) {
  return static_cast<float>(bits >> 8) / kLargestUnitBits;
}

float Random::Between(float a, float b, float t) {
  if (t >= 1.0f) return b;
  // In double the difference cannot overflow; the clamp keeps rounding from stepping outside.
  const double point = a + (static_cast<double>(b) - a) * t;
  return static_cast<float>(
      std::clamp(point, static_cast<double>(std::min(a, b)), static_cast<double>(std::max(a, b))));
}

}  // namespace engine
