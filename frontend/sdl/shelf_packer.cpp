#include "frontend/sdl/shelf_packer.h"

namespace frontend {
namespace {
// A rectangle may take a shelf up to this much taller than itself, so that similar heights share.
constexpr float kShelfSlack = 1.3f;
}  // namespace

std::optional<PackedRect> ShelfPacker::Pack(int w, int h) {
  if (w > width_ || w <= 0 || h <= 0) return std::nullopt;
  for (Shelf& shelf : shelves_) {
    if (h <= shelf.height && static_cast<float>(shelf.height) <= static_cast<float>(h) * kShelfSlack &&
        shelf.used + w <= width_) {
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
