#pragma once
// A region of a sprite texture lent to the text faces: glyphs are copied into it as they are
// rasterised, so that text and sprites draw from one texture and a frame needs only a few draw
// calls. When the region is full, faces go back to textures of their own.

#include <SDL.h>

#include <optional>

#include "frontend/sdl/rgba_image.h"
#include "frontend/sdl/shelf_packer.h"

namespace frontend {

class GlyphArea {
 public:
  // The rows from `top` to `top + height` of `texture` (`textureWidth` × `textureHeight`).
  GlyphArea(SDL_Texture* texture, int textureWidth, int textureHeight, int top, int height);

  // Copies the w × h pixels of `source` at (x, y) into free room; their place in the texture, or
  // nothing when the region is full.
  std::optional<PackedRect> Place(const RgbaImage& source, int x, int y, int w, int h);

  SDL_Texture* texture() const { return texture_; }
  int textureWidth() const { return textureWidth_; }
  int textureHeight() const { return textureHeight_; }

 private:
  SDL_Texture* texture_;
  int textureWidth_, textureHeight_;
  int top_;
  ShelfPacker packer_;
};

}  // namespace frontend
