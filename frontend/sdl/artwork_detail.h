#pragma once
// How much of the recipes' resolution a window needs: the share of each sprite's pixels per unit
// that its sharpest level is painted with. A window `fullDetailHeight` pixels tall (the sprite
// book's) shows every pixel at the usual zoom; a smaller one paints fewer, which is less memory
// and a quicker start. The share moves in steps of √2 so that a small resize paints nothing
// again, and at the common sizes (720 pixels of 1440: a half) the levels are exactly those the
// full sheet would draw there.

namespace frontend {

// What the artwork is shown on; a height of 0 stands for no window: the full detail.
struct DisplaySize {
  float pixelHeight = 0;
  float interfaceScale = 1;
};

class ArtworkDetail {
 public:
  static constexpr float kLeast = 0.125f;

  // For a window `pixelHeight` tall at `interfaceScale` (1 = as designed; a larger interface
  // draws its sprites larger): the least step that still serves the view as SpriteSheet's
  // levels are chosen, within kLeast to 1.
  static float For(DisplaySize display, float fullDetailHeight);
  // Whether artwork painted at `painted` should be painted again for a window that needs `wanted`:
  // when it is too coarse, or at least two steps (twice the resolution) finer than needed.
  static bool WorthRepainting(float painted, float wanted);
};

}  // namespace frontend
