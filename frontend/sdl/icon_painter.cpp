/*
 * Looks a sprite up in the book, paints it at the scale that makes its longer side span the
 * requested pixels, and centres the result on a square image.
 */
#include "frontend/sdl/icon_painter.h"

#include <algorithm>

#include "frontend/sdl/sprite_painter.h"

namespace frontend {

std::optional<RgbaImage> IconPainter::Paint(const SpriteBook& book, std::string_view sprite, int pixels,
                                            std::string& error) {
  const SpriteRecipe* recipe = book.FindSprite(sprite);
  if (recipe == nullptr) {
    error = "there is no sprite '" + std::string(sprite) + "'";
    return std::nullopt;
  }
  const float longer = std::max(recipe->size.x, recipe->size.y);
  if (pixels <= 0 || longer <= 0) {
    error = "cannot paint sprite '" + std::string(sprite) + "' at " + std::to_string(pixels) + " pixels";
    return std::nullopt;
  }
  // A 32 by 64 recipe at 128 pixels gets scale 2, paints about 64 by 128, and is then shifted 32
  // pixels right.
  const RgbaImage painted = SpritePainter::Paint(*recipe, static_cast<float>(pixels) / longer);
  RgbaImage icon(pixels, pixels);
  icon.Blit(painted, (pixels - painted.width()) / 2, (pixels - painted.height()) / 2);
  return icon;
}

}  // namespace frontend
