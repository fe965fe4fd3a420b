#pragma once
// Packs rectangles into a page of fixed width, shelf by shelf from the top: each goes on the first
// shelf with room, else opens a shelf of its height below the others. The page grows downwards up
// to a maximum height. Rectangles given tallest first pack tightly.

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
