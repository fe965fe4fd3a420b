#pragma once
// Paints a sprite recipe as a square desktop icon of a given size in pixels: the sprite is
// scaled so that its longer side fills the square, and centred.

#include <optional>
#include <string>
#include <string_view>

#include "frontend/sdl/rgba_image.h"
#include "frontend/sdl/sprite_book.h"

namespace packaging {

class IconPainter {
 public:
  // Nothing, with `error` set, when the book has no such sprite or the size is not positive.
  static std::optional<frontend::RgbaImage> Paint(const frontend::SpriteBook& book, std::string_view sprite, int pixels,
                                                  std::string& error);
};

}  // namespace packaging
