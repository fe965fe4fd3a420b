#pragma once
// Paints a sprite recipe into a picture: each layer is a shape given by its signed distance
// (antialiased over one pixel), with a soft glow outside, the fill (colour or gradient) and an
// outline just inside the edge, composited over the layers beneath.

#include "frontend/sdl/rgba_image.h"
#include "frontend/sdl/sprite_recipe.h"

namespace frontend {

class SpritePainter {
 public:
  // `pixelsPerUnit` sets the picture's resolution: the picture is size × pixelsPerUnit pixels
  // (at least 1 × 1).
  static RgbaImage Paint(const SpriteRecipe& recipe, float pixelsPerUnit);
  static int PixelWidth(const SpriteRecipe& recipe, float pixelsPerUnit);
  static int PixelHeight(const SpriteRecipe& recipe, float pixelsPerUnit);
};

}  // namespace frontend
