#pragma once
// Which parts of the picture are already covered by opaque pixels, in cells of a few pixels:
// drawing from the top of the picture down, a piece whose every cell is covered would be hidden
// entirely, and need not be drawn.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace frontend {

class CoverageGrid {
 public:
  static constexpr int kCellPixels = 8;

  // Clears the grid for a view `width` × `height` (in the units the rectangles come in).
  void Reset(float width, float height);
  // Whether every cell that `rect` touches within the view is covered (what lies outside the
  // view is never seen).
  bool Covers(const SDL_FRect& rect) const;
  // Covers the cells that lie wholly inside `rect`.
  void Cover(const SDL_FRect& rect);

 private:
  int columns_ = 0, rows_ = 0;
  std::vector<std::uint8_t> covered_;
};

}  // namespace frontend
