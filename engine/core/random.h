#pragma once
// A seeded random source with its own distributions, so that a seed gives the same sequence
// with every compiler and standard library: xoshiro128** seeded through splitmix64.

#include <cstdint>

#include "engine/math/vector.h"

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 0) { Seed(seed); }

  void Seed(std::uint64_t seed);
  std::uint32_t NextU32();

  // Uniform in [a, b), without modulo bias; returns a when b <= a.
  int Range(int a, int b);
  // Uniform in [a, b] with both ends reachable; when b < a the result lies in [b, a].
  // The bounds must be finite.
  float Range(float a, float b);
  // Uniform in [0, 1], both ends included.
  float Value();

  // Uniform over the volume of the unit ball (length <= 1).
  Vec3 InsideUnitSphere();
  // Uniform over the unit disc (length <= 1).
  Vec2 InsideUnitCircle();

  // The top 24 bits of `bits` mapped evenly onto [0, 1]: 0 gives exactly 0, all ones exactly 1.
  static float UnitFromBits(std::uint32_t bits);
  // The point a fraction `t` (in [0, 1]) of the way from a to b: exactly a at 0, exactly b at 1,
  // never outside the two.
  static float Between(float a, float b, float t);

 private:
  std::uint32_t state_[4] = {};
};

}  // namespace engine
