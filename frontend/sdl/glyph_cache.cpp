/*
 * Opens a face the first time its weight, size bucket and outline are asked for, and hands out the
 * same one afterwards. The cache owns the faces, so their pointers last until it is destroyed. A
 * font file that cannot be opened turns text off for every later request, including faces already
 * open.
 */
#include "frontend/sdl/glyph_cache.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace frontend {

GlyphCache::GlyphCache(FontFiles files) : files_(std::move(files)) {
  if (TTF_Init() != 0) {
    engine::Log::Write(std::string("text disabled: cannot start SDL_ttf: ") + TTF_GetError());
    return;
  }
  available_ = files_.found();
  if (!available_) engine::Log::Write("text disabled: DejaVu Sans not found (install fonts-dejavu-core)");
}

GlyphCache::~GlyphCache() {
  // Faces close their fonts when destroyed, which has to happen before SDL_ttf shuts down.
  faces_.clear();
  if (TTF_WasInit()) TTF_Quit();
}

void GlyphCache::ShareArea(GlyphArea* area) {
  area_ = area;
  for (auto& [key, face] : faces_) face->ShareArea(area);
}

int GlyphCache::Bucket(float pixelSize) {
  int size = static_cast<int>(std::lround(std::clamp(pixelSize, static_cast<float>(kMinPixels), static_cast<float>(kMaxPixels))));
  int step = size <= 32 ? 1 : size <= 64 ? 4 : size <= 128 ? 8 : 16;
  // Rounds to the nearest multiple of the step, halves upwards: 50 has step 4 and gives 52, 100
  // has step 8 and gives 104.
  return (size + step / 2) / step * step;
}

// Nine percent of the size, but at least one pixel: 32 gives 3, and 4 gives 1.
int GlyphCache::OutlinePixels(int pixelSize) { return std::max(1, static_cast<int>(std::lround(pixelSize * 0.09f))); }

GlyphFace* GlyphCache::Face(bool bold, float pixelSize, bool outline) {
  if (!available_) return nullptr;
  int size = Bucket(pixelSize);
  int outlinePixels = outline ? OutlinePixels(size) : 0;
  // The key holds the rounded size, so requests for 50 to 53 pixels share one face.
  auto key = std::make_tuple(bold, size, outlinePixels);
  if (auto it = faces_.find(key); it != faces_.end()) return it->second.get();
  const std::filesystem::path& file = bold ? files_.bold : files_.regular;
  TTF_Font* font = TTF_OpenFont(file.c_str(), size);
  if (!font) {
    engine::Log::Write("text disabled: cannot open " + file.string() + ": " + TTF_GetError());
    available_ = false;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  TTF_SetFontOutline(font, outlinePixels);
  GlyphFace* face = faces_.emplace(key, std::make_unique<GlyphFace>(font, size, outlinePixels)).first->second.get();
  face->ShareArea(area_);
  return face;
}

}  // namespace frontend
