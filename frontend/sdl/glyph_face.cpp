/*
 * Renders each glyph with SDL_ttf, crops it to its drawn pixels and packs it into an atlas picture
 * in memory. The atlas keeps every drawn glyph even while the face shares an area, so the face can
 * leave the area at any time by pointing u and v back at x and y. Texture picks the matching
 * texture and uploads the atlas only when it is needed, so u and v go together with the texture
 * and size the face reports at that moment.
 */
#include "frontend/sdl/glyph_face.h"

#include <algorithm>

namespace frontend {
namespace {
constexpr int kGlyphPadding = 1;
constexpr int kInitialAtlasHeight = 128;
}  // namespace

// The packer may use the full height from the start, while the picture begins small and grows
// after it.
GlyphFace::GlyphFace(TTF_Font* font, int pixelSize, int outline)
    : font_(font), pixelSize_(pixelSize), outline_(outline), ascent_(TTF_FontAscent(font)),
      lineHeight_(TTF_FontLineSkip(font)), atlas_(kAtlasWidth, kInitialAtlasHeight), packer_(kAtlasWidth, kMaxAtlasHeight) {}

GlyphFace::~GlyphFace() {
  if (texture_) SDL_DestroyTexture(texture_);
  TTF_CloseFont(font_);
}

int GlyphFace::Kerning(char32_t previous, char32_t next) const {
  return TTF_GetFontKerningSizeGlyphs32(font_, previous, next);
}

const Glyph* GlyphFace::Get(char32_t codepoint) {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) return &it->second;
  Glyph glyph;
  if (!Rasterise(codepoint, glyph)) return nullptr;
  // Map entries do not move when others are added, so returned pointers stay valid. Failures are
  // not stored, and the next call for that codepoint tries again.
  return &glyphs_.emplace(codepoint, glyph).first->second;
}

bool GlyphFace::Rasterise(char32_t codepoint, Glyph& glyph) {
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  if (!TTF_GlyphIsProvided32(font_, codepoint) ||
      TTF_GlyphMetrics32(font_, codepoint, &minX, &maxX, &minY, &maxY, &glyph.advance) != 0)
    return false;
  SDL_Surface* rendered = TTF_RenderGlyph32_Blended(font_, codepoint, SDL_Color{255, 255, 255, 255});
  if (!rendered) return false;
  // This format puts alpha in the fourth byte on every platform, which alphaAt below relies on.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(rendered);
  if (!surface) return false;

  // The drawn pixels' bounds in the surface. Its x = 0 is the pen position, moved right when the
  // glyph reaches left of the pen; an outline face's pictures are widened by the outline on every
  // side and its ascent is taller by the outline.
  int x0 = surface->w, y0 = surface->h, x1 = -1, y1 = -1;
  auto alphaAt = [&](int x, int y) { return static_cast<const Uint8*>(surface->pixels)[y * surface->pitch + x * 4 + 3]; };
  for (int y = 0; y < surface->h; ++y)
    for (int x = 0; x < surface->w; ++x)
      if (alphaAt(x, y)) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);

  // x1 is still -1 when no pixel has any alpha, as for a space. Such a glyph succeeds with its
  // advance and a zero size, and takes no room.
  bool blank = x1 < 0;
  if (!blank) {
    int w = x1 - x0 + 1, h = y1 - y0 + 1;
    std::optional<PackedRect> rect = packer_.Pack(w + 2 * kGlyphPadding, h + 2 * kGlyphPadding);
    if (!rect) {
      SDL_FreeSurface(surface);
      return false;
    }
    // Doubling keeps resizes rare: a 128-row atlas that needs 140 rows grows to 256.
    if (packer_.height() > atlas_.height()) atlas_.ResizeHeight(std::min(std::max(atlas_.height() * 2, packer_.height()), kMaxAtlasHeight));
    glyph.x = rect->x + kGlyphPadding;
    glyph.y = rect->y + kGlyphPadding;
    glyph.w = w;
    glyph.h = h;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) atlas_.Set(glyph.x + x, glyph.y + y, {255, 255, 255, alphaAt(x0 + x, y0 + y)});
    // With no outline and minX = -2, the surface starts 2 pixels left of the pen, so drawn column
    // 0 gives left = -2.
    glyph.left = x0 - std::max(0, -minX) - outline_;
    // With no outline and an ascent of 20, a first drawn row of 6 gives top = -14, which is 14
    // pixels above the baseline.
    glyph.top = y0 - ascent_ + outline_;
    glyph.u = glyph.x;
    glyph.v = glyph.y;
    dirty_ = true;
    // This glyph is not in glyphs_ yet, so LeaveArea does not reach it. Its u and v already hold
    // the atlas position, and PlaceInArea changes them only on success.
    if (area_ && !PlaceInArea(glyph)) LeaveArea();
  }
  SDL_FreeSurface(surface);
  return true;
}

void GlyphFace::ShareArea(GlyphArea* area) {
  if (area == area_) return;
  LeaveArea();
  area_ = area;
  if (!area_) return;
  // The face draws from a single texture, so one glyph without room sends all of them back to the
  // atlas. Blanks have no pixels to place.
  for (auto& [code, glyph] : glyphs_)
    if (glyph.w > 0 && !PlaceInArea(glyph)) {
      LeaveArea();
      return;
    }
}

// The glyph goes in with its transparent padding, so that filtered sampling at its edges stays clean.
bool GlyphFace::PlaceInArea(Glyph& glyph) {
  std::optional<PackedRect> rect = area_->Place(atlas_, glyph.x - kGlyphPadding, glyph.y - kGlyphPadding, glyph.w + 2 * kGlyphPadding,
                                                glyph.h + 2 * kGlyphPadding);
  if (!rect) return false;
  glyph.u = rect->x + kGlyphPadding;
  glyph.v = rect->y + kGlyphPadding;
  return true;
}

void GlyphFace::LeaveArea() {
  area_ = nullptr;
  for (auto& [code, glyph] : glyphs_) glyph.u = glyph.x, glyph.v = glyph.y;
}

SDL_Texture* GlyphFace::Texture(SDL_Renderer* renderer) {
  if (area_) return area_->texture();
  // A texture belongs to the renderer that made it and cannot change size, so another renderer or
  // a grown atlas needs a new one.
  if (texture_ && (textureOwner_ != renderer || textureHeight_ != atlas_.height())) {
    SDL_DestroyTexture(texture_);
    texture_ = nullptr;
  }
  if (!texture_) {
    texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, atlas_.width(), atlas_.height());
    if (!texture_) return nullptr;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    textureOwner_ = renderer;
    textureHeight_ = atlas_.height();
    // A new texture starts without the atlas's pixels, so it needs an upload even if no glyph was
    // added.
    dirty_ = true;
  }
  if (dirty_) {
    SDL_UpdateTexture(texture_, nullptr, atlas_.data(), atlas_.width() * 4);
    dirty_ = false;
  }
  return texture_;
}

}  // namespace frontend
