#pragma once
// Packs rectangles into a page of fixed width, shelf by shelf from the top; the page grows
// downwards up to a maximum height.

#include <optional>
#include <vector>

namespace frontend {

struct PackedRect {
  int x = 0, y = 0, w = 0, h = 0;
};

class ShelfPacker {
 public:
  ShelfPacker(int width, int maxHeight) : width_(width), maxHeight_(maxHeight) {}

  // Where a w × h rectangle goes; nothing when the page is full.
  std::optional<PackedRect> Pack(int w, int h);
  // The height used so far.
  int height() const { return height_; }
  int width() const { return width_; }

 private:
  struct Shelf {
    int y, height, used;
  };
  int width_;
  int maxHeight_;
  int height_ = 0;
  std::vector<Shelf> shelves_;
};

}  // namespace frontend
