/*
 * Places rectangles by first fit, in the order the shelves were opened, and never moves one
 * already placed.
 */
#include "frontend/sdl/shelf_packer.h"

namespace frontend {

std::optional<PackedRect> ShelfPacker::Pack(int w, int h) {
  if (w > width_ || w <= 0 || h <= 0) return std::nullopt;
  for (Shelf& shelf : shelves_) {
    // A shelf's height is fixed by its first rectangle, so a taller one has to go elsewhere.
    if (h <= shelf.height && shelf.used + w <= width_) {
      PackedRect rect{shelf.used, shelf.y, w, h};
      shelf.used += w;
      return rect;
    }
  }
  if (height_ + h > maxHeight_) return std::nullopt;
  shelves_.push_back({height_, h, w});
  PackedRect rect{0, height_, w, h};
  height_ += h;
  return rect;
}

}  // namespace frontend
