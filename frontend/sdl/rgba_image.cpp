/*
 * Sizes the pixel store, copies clipped rectangles between pictures and changes a picture's
 * height, keeping pixels_ at exactly width times height.
 */
#include "frontend/sdl/rgba_image.h"

#include <algorithm>

namespace frontend {

RgbaImage::RgbaImage(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

void RgbaImage::Blit(const RgbaImage& source, int x, int y) {
  // A 5-wide source at x = -2 on a 10-wide picture gives x0 = 0 and x1 = 3, so columns 2 to 4 are
  // copied.
  int x0 = std::max(x, 0), x1 = std::min(x + source.width(), width_);
  int y0 = std::max(y, 0), y1 = std::min(y + source.height(), height_);
  if (x0 >= x1) return;
  for (int row = y0; row < y1; ++row) {
    const Rgba8* from = source.data() + source.Index(x0 - x, row - y);
    std::copy(from, from + (x1 - x0), pixels_.data() + Index(x0, row));
  }
}

void RgbaImage::ResizeHeight(int height) {
  height_ = std::max(height, 0);
  pixels_.resize(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

}  // namespace frontend
