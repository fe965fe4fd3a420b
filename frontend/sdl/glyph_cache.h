#pragma once
// Text faces by (font, size bucket, outline): each is opened once and keeps its own glyph atlas.
// Sizes are rounded to buckets (every pixel up to 32, then coarser), so that text that grows in
// a tween reuses a few faces instead of opening one per frame.

#include <map>
#include <memory>
#include <tuple>

#include "frontend/sdl/font_locator.h"
#include "frontend/sdl/glyph_face.h"

namespace frontend {

class GlyphCache {
 public:
  static constexpr int kMinPixels = 4;
  static constexpr int kMaxPixels = 256;

  explicit GlyphCache(FontFiles files);
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;
  ~GlyphCache();

  // False when no font could be opened: text is then not drawn.
  bool available() const { return available_; }
  // The face for text of `pixelSize` pixels; null when fonts are unavailable.
  GlyphFace* Face(bool bold, float pixelSize, bool outline);

  // Every face, and those opened later, copy their glyphs into `area` and draw from its texture;
  // null gives them back their own textures.
  void ShareArea(GlyphArea* area);

  static int Bucket(float pixelSize);
  // Outline thickness for outlined text of this size.
  static int OutlinePixels(int pixelSize);

 private:
  FontFiles files_;
  bool available_ = false;
  GlyphArea* area_ = nullptr;
  std::map<std::tuple<bool, int, int>, std::unique_ptr<GlyphFace>> faces_;
};

}  // namespace frontend
