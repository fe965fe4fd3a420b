#include "frontend/sdl/text_drawer.h"

#include <cmath>
#include <string>

#include "engine/ui/pad_glyph.h"
#include "frontend/sdl/pad_glyph_outline.h"
#include "frontend/sdl/sprite_drawer.h"

namespace frontend {
namespace {

// The next code point of UTF-8 text; malformed bytes read as U+FFFD.
char32_t NextCodePoint(std::string_view text, std::size_t& i) {
  // The caller must pass `i` inside the text. At least one byte is consumed per call, so loops
  // over the text always end.
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char lead = byte(i++);
  if (lead < 0x80) return lead;
  int extra = lead >= 0xf0 ? 3 : lead >= 0xe0 ? 2 : lead >= 0xc0 ? 1 : -1;
  if (extra < 0) return 0xfffd;
  // Keeps the lead byte's payload: 5, 4 or 3 bits for 1, 2 or 3 further bytes. The bytes C3 A9
  // give 3 << 6 | 0x29 = 0xE9.
  char32_t code = lead & (0x3f >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so decoding resumes with it as the next lead.
    if (i >= text.size() || (byte(i) & 0xc0) != 0x80) return 0xfffd;
    code = (code << 6) | (byte(i++) & 0x3f);
  }
  return code;
}

// Visits at least one line, even for empty text; a trailing '\n' adds an empty last line, which
// counts towards the height.
template <class Visit>
void ForEachLine(std::string_view text, Visit visit) {
  std::size_t start = 0;
  while (true) {
    std::size_t end = text.find('\n', start);
    visit(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return;
    start = end + 1;
  }
}

// A line's runs in order: plain text (false), or the mark of a pad button between its markers
// (true); an unclosed marker is plain text.
template <class Visit>
void ForEachRun(std::string_view line, Visit visit) {
  const std::string_view open = engine::kPadGlyphOpen, close = engine::kPadGlyphClose;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t start = line.find(open, at);
    const std::size_t end = start == std::string_view::npos ? start : line.find(close, start + open.size());
    if (end == std::string_view::npos) {
      visit(line.substr(at), false);
      return;
    }
    if (start > at) visit(line.substr(at, start - at), false);
    visit(line.substr(start + open.size(), end - start - open.size()), true);
    at = end + close.size();
  }
}

float MeasurePlain(std::string_view line, GlyphFace& face) {
  float width = 0;
  char32_t previous = 0;
  for (std::size_t i = 0; i < line.size();) {
    char32_t code = NextCodePoint(line, i);
    const Glyph* glyph = face.Get(code);
    if (!glyph) continue;
    if (previous) width += static_cast<float>(face.Kerning(previous, code));
    width += static_cast<float>(glyph->advance);
    previous = code;
  }
  return width;
}

// A line's width in `face`'s pixels, a pad button's mark as the button.
float MeasureLine(std::string_view line, GlyphFace& face) {
  float width = 0;
  ForEachRun(line, [&](std::string_view run, bool glyph) {
    const float plain = MeasurePlain(run, face);
    width += glyph ? PadGlyphOutline::Width(run, plain, static_cast<float>(face.lineHeight())) : plain;
  });
  return width;
}

constexpr char32_t kEllipsis = 0x2026;
constexpr std::string_view kEllipsisText = "\u2026";

// The longest start of `line` that fits `room` pixels of `face` with an ellipsis after it.
std::string Ellipsised(std::string_view line, GlyphFace& face, float room) {
  const Glyph* ellipsis = face.Get(kEllipsis);
  float width = ellipsis ? static_cast<float>(ellipsis->advance) : 0;
  char32_t previous = 0;
  std::size_t fits = 0;
  for (std::size_t i = 0; i < line.size();) {
    char32_t code = NextCodePoint(line, i);
    const Glyph* glyph = face.Get(code);
    if (!glyph) continue;
    width += static_cast<float>(glyph->advance) + (previous ? static_cast<float>(face.Kerning(previous, code)) : 0);
    if (width > room) break;
    previous = code;
    fits = i;
  }
  return std::string(line.substr(0, fits)) + std::string(kEllipsisText);
}

}  // namespace

void TextDrawer::Draw(std::string_view text, const TextStyle& style, SDL_FPoint boxMin, SDL_FPoint boxMax) {
  if (text.empty() || style.pixelSize < 1 || style.color.a <= 0) return;
  GlyphFace* face = glyphs_.Face(style.bold, style.pixelSize, false);
  if (!face) return;
  // The outline goes first so that the fill covers it. If its face is unavailable, the fill is
  // still drawn.
  if (style.outline && style.outlineColor.a > 0)
    if (GlyphFace* outline = glyphs_.Face(style.bold, style.pixelSize, true))
      DrawPass(text, style, boxMin, boxMax, *face, *outline, style.outlineColor);
  DrawPass(text, style, boxMin, boxMax, *face, *face, style.color);
}

// Lays the text out with `metrics` and draws the glyphs of `face` (the same face, or its outline).
void TextDrawer::DrawPass(std::string_view text, const TextStyle& style, SDL_FPoint boxMin, SDL_FPoint boxMax, GlyphFace& metrics,
                          GlyphFace& face, engine::Color color) {
  // Rasterise first: a growing atlas gets a new texture, which must not happen under queued quads.
  for (std::size_t i = 0; i < text.size();) {
    char32_t code = NextCodePoint(text, i);
    metrics.Get(code);
    face.Get(code);
  }
  metrics.Get(kEllipsis);
  face.Get(kEllipsis);
  if (face.TextureOutdated(renderer_)) batch_.Flush();
  SDL_Texture* texture = face.Texture(renderer_);
  if (!texture) return;
  float textureH = static_cast<float>(face.textureHeight());
  float k = style.pixelSize / static_cast<float>(metrics.pixelSize());
  // Whole pixels keep unscaled text crisp.
  bool snap = std::fabs(k - 1) < 0.02f;
  int lines = 0;
  ForEachLine(text, [&](std::string_view) { ++lines; });
  float lineHeight = static_cast<float>(metrics.lineHeight()) * k;
  float top = (boxMin.y + boxMax.y) / 2 - lineHeight * static_cast<float>(lines) / 2;
  // The fill pass (metrics and face alike) tells the audit; the outline pass would tell it twice.
  LayoutAudit* audit = &metrics == &face ? audit_ : nullptr;
  const float boxHeight = boxMax.y - boxMin.y;
  if (audit && boxHeight > 0 && lineHeight * static_cast<float>(lines) > boxHeight + 1)
    audit->TextTooTall(lineHeight * static_cast<float>(lines), boxHeight);
  SDL_Color tint = SpriteDrawer::ToSdl(color);
  float textureW = static_cast<float>(face.textureWidth());

  // A line wider than its label's box ends in an ellipsis at the box's edge (a label without a
  // box, min = max, is as wide as its text).
  const float room = boxMax.x - boxMin.x;
  std::string fitted;
  ForEachLine(text, [&](std::string_view line) {
    float width = MeasureLine(line, metrics) * k;
    if (room > 0 && width > room) {
      if (audit) audit->TextCut(line);
      fitted = Ellipsised(line, metrics, room / k);
      line = fitted;
      width = MeasureLine(line, metrics) * k;
    }
    float pen = style.align == engine::TextAlign::Left    ? boxMin.x
                : style.align == engine::TextAlign::Right ? boxMax.x - width
                                                          : (boxMin.x + boxMax.x - width) / 2;
    float baseline = top + static_cast<float>(metrics.ascent()) * k;
    if (snap) pen = std::round(pen), baseline = std::round(baseline);
    auto drawRun = [&](std::string_view run, SDL_Color runTint) {
      char32_t previous = 0;
      for (std::size_t i = 0; i < run.size();) {
        char32_t code = NextCodePoint(run, i);
        const Glyph* shape = metrics.Get(code);
        const Glyph* glyph = face.Get(code);
        if (!shape || !glyph) continue;
        if (previous) pen += static_cast<float>(metrics.Kerning(previous, code)) * k;
        previous = code;
        if (glyph->w > 0) {
          float x0 = pen + static_cast<float>(glyph->left) * k, y0 = baseline + static_cast<float>(glyph->top) * k;
          float x1 = x0 + static_cast<float>(glyph->w) * k, y1 = y0 + static_cast<float>(glyph->h) * k;
          float u0 = static_cast<float>(glyph->u) / textureW, v0 = static_cast<float>(glyph->v) / textureH;
          float u1 = static_cast<float>(glyph->u + glyph->w) / textureW, v1 = static_cast<float>(glyph->v + glyph->h) / textureH;
          SDL_FPoint corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
          SDL_FPoint uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
          batch_.Quad(texture, SDL_BLENDMODE_BLEND, corners, uvs, runTint);
        }
        pen += static_cast<float>(shape->advance) * k;
      }
    };
    ForEachRun(line, [&](std::string_view run, bool glyph) {
      if (!glyph) return drawRun(run, tint);
      // A pad button: its shape, then its mark on it in white (the outline pass draws neither).
      const float markWidth = MeasurePlain(run, metrics) * k;
      const float width = PadGlyphOutline::Width(run, markWidth, lineHeight);
      const float left = pen;
      if (&metrics == &face) {
        const std::vector<SDL_Vertex> fan =
            PadGlyphOutline::Fan(run, left, width, top + lineHeight / 2, lineHeight, PadGlyphOutline::Fill(run, color.a));
        batch_.Fan(nullptr, SDL_BLENDMODE_BLEND, fan.data(), static_cast<int>(fan.size()));
        pen = left + (width - markWidth) / 2;
        drawRun(run, SDL_Color{255, 255, 255, tint.a});
      }
      pen = left + width;
    });
    top += lineHeight;
  });
}

void TextDrawer::DrawLabel(const engine::TextLabel& label, engine::Vec2 min, engine::Vec2 max, float unitScale, float alpha,
                           const ViewTransform& view) {
  TextStyle style;
  // A font size of 24 at 0.01 world units each and 100 pixels per unit gives 24 pixels.
  style.pixelSize = label.fontSize * unitScale * view.pixelsPerUnit;
  style.align = label.align;
  style.bold = label.bold;
  style.outline = label.outline;
  style.color = {label.color.r, label.color.g, label.color.b, label.color.a * alpha};
  style.outlineColor = {label.outlineColor.r, label.outlineColor.g, label.outlineColor.b, label.outlineColor.a * alpha};
  // World y points up and window y down, so the top-left corner comes from min.x and max.y.
  SDL_FPoint topLeft = view.ToScreen({min.x, max.y}), bottomRight = view.ToScreen({max.x, min.y});
  Draw(label.text, style, topLeft, bottomRight);
}

}  // namespace frontend
