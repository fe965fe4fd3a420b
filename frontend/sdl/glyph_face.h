#pragma once
// One font at one pixel size (optionally its outline): glyphs are rasterised once, on first use,
// into the face's atlas picture, which is uploaded to a texture when it has changed.

#include <SDL.h>
#include <SDL_ttf.h>

#include <unordered_map>

#include "frontend/sdl/glyph_area.h"
#include "frontend/sdl/rgba_image.h"
#include "frontend/sdl/shelf_packer.h"

namespace frontend {

struct Glyph {
  int x = 0, y = 0, w = 0, h = 0;  // in the atlas; w or h 0 for blanks
  int u = 0, v = 0;                // top-left in the face's texture (the atlas's or a shared one)
  int left = 0;                    // picture's left edge from the pen position
  int top = 0;                     // picture's top edge from the baseline (negative: above)
  int advance = 0;
};

class GlyphFace {
 public:
  static constexpr int kAtlasWidth = 512;
  static constexpr int kMaxAtlasHeight = 4096;

  // Takes ownership of `font`.
  GlyphFace(TTF_Font* font, int pixelSize, int outline);
  GlyphFace(const GlyphFace&) = delete;
  GlyphFace& operator=(const GlyphFace&) = delete;
  ~GlyphFace();

  // Null when the glyph cannot be rasterised (the atlas is full, the font has no such glyph).
  const Glyph* Get(char32_t codepoint);
  int Kerning(char32_t previous, char32_t next) const;

  int pixelSize() const { return pixelSize_; }
  int outline() const { return outline_; }
  int ascent() const { return ascent_; }
  int lineHeight() const { return lineHeight_; }
  const RgbaImage& atlas() const { return atlas_; }
  // Glyphs rasterised so far.
  std::size_t glyphCount() const { return glyphs_.size(); }

  // Glyphs from now on (and those so far) go into `area` as well, whose texture then serves the
  // face; null returns the face to its own texture. The area must belong to the renderer the
  // face draws with, and outlive its use.
  void ShareArea(GlyphArea* area);
  bool sharesArea() const { return area_ != nullptr; }

  // Texture would make a new texture (glyphs were added and the atlas grew, or another renderer).
  bool TextureOutdated(SDL_Renderer* renderer) const {
    return !area_ && (!texture_ || textureOwner_ != renderer || textureHeight_ != atlas_.height());
  }
  // The shared area's texture, or the atlas as a texture of `renderer`, uploaded again if glyphs
  // were added since.
  SDL_Texture* Texture(SDL_Renderer* renderer);
  // The size of that texture, for texture coordinates.
  int textureWidth() const { return area_ ? area_->textureWidth() : atlas_.width(); }
  int textureHeight() const { return area_ ? area_->textureHeight() : atlas_.height(); }

 private:
  bool Rasterise(char32_t codepoint, Glyph& glyph);
  // Copies the glyph into the shared area; false when it has no room left.
  bool PlaceInArea(Glyph& glyph);
  void LeaveArea();

  TTF_Font* font_;
  int pixelSize_;
  int outline_;
  int ascent_;
  int lineHeight_;
  RgbaImage atlas_;
  ShelfPacker packer_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  SDL_Texture* texture_ = nullptr;
  SDL_Renderer* textureOwner_ = nullptr;
  int textureHeight_ = 0;
  bool dirty_ = true;
  GlyphArea* area_ = nullptr;
};

}  // namespace frontend
