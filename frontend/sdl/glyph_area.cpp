/*
 * Finds room for a block of pixels with the region's packer and uploads it straight into the
 * shared texture.
 */
#include "frontend/sdl/glyph_area.h"

namespace frontend {

GlyphArea::GlyphArea(SDL_Texture* texture, int textureWidth, int textureHeight, int top, int height)
    : texture_(texture), textureWidth_(textureWidth), textureHeight_(textureHeight), top_(top), packer_(textureWidth, height) {}

std::optional<PackedRect> GlyphArea::Place(const RgbaImage& source, int x, int y, int w, int h) {
  std::optional<PackedRect> rect = packer_.Pack(w, h);
  if (!rect) return std::nullopt;
  // The packer counts rows from the region's own top: with top_ at 1000, a packed y of 20 is
  // texture row 1020.
  rect->y += top_;
  SDL_Rect target{rect->x, rect->y, w, h};
  const Rgba8* first = source.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(source.width()) + static_cast<std::size_t>(x);
  // The pitch is the source's full row, so each copied row starts directly below the last within
  // the larger picture.
  if (SDL_UpdateTexture(texture_, &target, first, source.width() * 4) != 0) return std::nullopt;
  return rect;
}

}  // namespace frontend
