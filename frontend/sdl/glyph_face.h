#pragma once
// One font at one pixel size (optionally its outline): glyphs are rasterised once, on first use,
// into the face's atlas picture, which is uploaded to a texture when it has changed.

#include <SDL.h>
#include <SDL_ttf.h>

#include <unordered_map>

#include "frontend/sdl/rgba_image.h"
#include "frontend/sdl/shelf_packer.h"

namespace frontend {

struct Glyph {
  int x = 0, y = 0, w = 0, h = 0;  // in the atlas; w or h 0 for blanks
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

  // Texture would make a new texture (glyphs were added and the atlas grew, or another renderer).
  bool TextureOutdated(SDL_Renderer* renderer) const {
    return !texture_ || textureOwner_ != renderer || textureHeight_ != atlas_.height();
  }
  // The atlas as a texture of `renderer`, uploaded again if glyphs were added since.
  SDL_Texture* Texture(SDL_Renderer* renderer);

 private:
  bool Rasterise(char32_t codepoint, Glyph& glyph);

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
};

}  // namespace frontend
