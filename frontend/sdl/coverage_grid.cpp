/*
 * Marks the cells of a view as covered and answers whether a rectangle is hidden behind them. The
 * roundings lean opposite ways: Cover shrinks a rectangle to its whole cells, Covers grows it to
 * the cells it touches, so rounding costs a needless draw rather than a missing piece. Reset sizes
 * the grid first; until then nothing counts as covered.
 */
#include "frontend/sdl/coverage_grid.h"

#include <algorithm>
#include <cmath>

namespace frontend {
namespace {

// Cells are counted in ints: a rectangle far out or not finite is judged before.
bool Finite(const SDL_FRect& rect) {
  constexpr float kFar = 1e7f;
  return std::fabs(rect.x) < kFar && std::fabs(rect.y) < kFar && std::fabs(rect.w) < kFar && std::fabs(rect.h) < kFar;
}

}  // namespace

void CoverageGrid::Reset(float width, float height) {
  columns_ = std::max(0, static_cast<int>(std::ceil(width / kCellPixels)));
  rows_ = std::max(0, static_cast<int>(std::ceil(height / kCellPixels)));
  covered_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), 0);
}

bool CoverageGrid::Covers(const SDL_FRect& rect) const {
  // What cannot be judged counts as visible; NaN fails the comparisons in Finite too.
  if (!Finite(rect) || rect.w < 0 || rect.h < 0 || covered_.empty()) return false;
  const float cell = kCellPixels;
  const int x0 = static_cast<int>(std::max(std::floor(rect.x / cell), 0.0f));
  const int y0 = static_cast<int>(std::max(std::floor(rect.y / cell), 0.0f));
  // The end cell is included: x 0 with w 16 also asks for cell 2, met only at its edge. Beyond the
  // grid the range is empty and the answer is true.
  const int x1 = static_cast<int>(std::min(std::floor((rect.x + rect.w) / cell), static_cast<float>(columns_ - 1)));
  const int y1 = static_cast<int>(std::min(std::floor((rect.y + rect.h) / cell), static_cast<float>(rows_ - 1)));
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x)
      if (!covered_[static_cast<std::size_t>(y) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(x)]) return false;
  return true;
}

void CoverageGrid::Cover(const SDL_FRect& rect) {
  if (!Finite(rect) || rect.w <= 0 || rect.h <= 0) return;
  const float cell = kCellPixels;
  const int x0 = static_cast<int>(std::max(std::ceil(rect.x / cell), 0.0f));
  const int y0 = static_cast<int>(std::max(std::ceil(rect.y / cell), 0.0f));
  // With x 3 and w 20, x0 and x1 are both 1: only the cell from 8 to 16 lies wholly inside.
  const int x1 = static_cast<int>(std::min(std::floor((rect.x + rect.w) / cell), static_cast<float>(columns_))) - 1;
  const int y1 = static_cast<int>(std::min(std::floor((rect.y + rect.h) / cell), static_cast<float>(rows_))) - 1;
  for (int y = y0; y <= y1; ++y)
    std::fill_n(covered_.begin() + static_cast<std::ptrdiff_t>(y) * columns_ + x0, std::max(x1 - x0 + 1, 0), std::uint8_t{1});
}

}  // namespace frontend
