#pragma once
// A picture of straight-alpha RGBA pixels, 8 bits per channel, rows from the top.

#include <cstdint>
#include <span>
#include <vector>

namespace frontend {

struct Rgba8 {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
};

class RgbaImage {
 public:
  RgbaImage() = default;
  // Fully transparent.
  RgbaImage(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }

  Rgba8 At(int x, int y) const { return pixels_[Index(x, y)]; }
  void Set(int x, int y, Rgba8 pixel) { pixels_[Index(x, y)] = pixel; }
  std::span<const Rgba8> Row(int y) const { return {pixels_.data() + Index(0, y), static_cast<std::size_t>(width_)}; }
  const Rgba8* data() const { return pixels_.data(); }
  Rgba8* data() { return pixels_.data(); }

  // Copies `source` with its top-left corner at (x, y); the parts outside are dropped.
  void Blit(const RgbaImage& source, int x, int y);
  // Keeps the top `height` rows (growing adds transparent rows).
  void ResizeHeight(int height);

 private:
  std::size_t Index(int x, int y) const { return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x); }

  int width_ = 0;
  int height_ = 0;
  std::vector<Rgba8> pixels_;
};

}  // namespace frontend
