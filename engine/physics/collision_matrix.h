#pragma once
// Which trigger layers report overlaps with which: 32 x 32 symmetric bits, all set by default.

#include <array>
#include <cassert>
#include <cstdint>

namespace engine {

class CollisionMatrix {
 public:
  static constexpr int kLayerCount = 32;

  constexpr CollisionMatrix() { rows_.fill(~std::uint32_t{0}); }

  constexpr void Set(int a, int b, bool collides) {
    assert(IsLayer(a) && IsLayer(b));
    SetBit(a, b, collides);
    SetBit(b, a, collides);
  }
  constexpr bool Collides(int a, int b) const {
    assert(IsLayer(a) && IsLayer(b));
    return (rows_[a] >> b) & 1u;
  }
  // Bit b is set when layer `a` collides with layer b.
  constexpr std::uint32_t Row(int a) const {
    assert(IsLayer(a));
    return rows_[a];
  }

 private:
  static constexpr bool IsLayer(int layer) { return layer >= 0 && layer < kLayerCount; }
  constexpr void SetBit(int row, int column, bool on) {
    std::uint32_t bit = std::uint32_t{1} << column;
    rows_[row] = on ? rows_[row] | bit : rows_[row] & ~bit;
  }

  std::array<std::uint32_t, kLayerCount> rows_{};
};

}  // namespace engine
