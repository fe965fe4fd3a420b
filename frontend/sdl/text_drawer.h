#pragma once
// Draws text labels with the glyph cache: lines split at '\n', aligned left, centred or right in
// their box and centred vertically, bold and outlined as the label asks; a line wider than its
// box is cut to an ellipsis ("A very long na…"), so no text from a file runs out of its field.

#include <SDL.h>

#include <string_view>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/text_label.h"
#include "frontend/sdl/geometry_batch.h"
#include "frontend/sdl/glyph_cache.h"
#include "frontend/sdl/layout_audit.h"
#include "frontend/sdl/view_transform.h"

namespace frontend {

struct TextStyle {
  float pixelSize = 16;
  engine::TextAlign align = engine::TextAlign::Center;
  bool bold = false;
  bool outline = false;
  engine::Color color{1, 1, 1, 1};
  engine::Color outlineColor{0, 0, 0, 1};
};

class TextDrawer {
 public:
  TextDrawer(SDL_Renderer* renderer, GlyphCache& glyphs, GeometryBatch& batch) : renderer_(renderer), glyphs_(glyphs), batch_(batch) {}

  // The text in a box of window pixels (min = top-left).
  void Draw(std::string_view text, const TextStyle& style, SDL_FPoint boxMin, SDL_FPoint boxMax);
  // A label of an object: in its world rectangle (min and max equal for a label without one),
  // `unitScale` world units per canvas unit of its font size, faded by `alpha`.
  void DrawLabel(const engine::TextLabel& label, engine::Vec2 min, engine::Vec2 max, float unitScale, float alpha, const ViewTransform& view);
  // Cut lines and text taller than its box are told to `audit` (null: told to nobody).
  void SetAudit(LayoutAudit* audit) { audit_ = audit; }

 private:
  void DrawPass(std::string_view text, const TextStyle& style, SDL_FPoint boxMin, SDL_FPoint boxMax, GlyphFace& metrics,
                GlyphFace& face, engine::Color color);

  SDL_Renderer* renderer_;
  GlyphCache& glyphs_;
  GeometryBatch& batch_;
  LayoutAudit* audit_ = nullptr;
};

}  // namespace frontend
