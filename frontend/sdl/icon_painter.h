#pragma once
// Paints a sprite recipe as a square icon (the window's, the desktop's) of a given size in pixels: the sprite is
// scaled so that its longer side fills the square, and centred.

#include <optional>
#include <string>
#include <string_view>

#include "frontend/sdl/rgba_image.h"
#include "frontend/sdl/sprite_book.h"

namespace frontend {

class IconPainter {
 public:
  // Nothing, with `error` set, when the book has no such sprite or the size is not positive.
  static std::optional<RgbaImage> Paint(const SpriteBook& book, std::string_view sprite, int pixels, std::string& error);
};

}  // namespace frontend
