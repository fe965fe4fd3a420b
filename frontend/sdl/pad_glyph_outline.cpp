/*
 * Works out the width, colour and triangle fan of a gamepad button set into a line of text. Each
 * measure is a share of the line's height, so a button grows with the font. Width adds a gap on
 * both sides and Fan takes the same gap off again, so Fan should get the width that Width returned
 * for the same mark and line height.
 */
#include "frontend/sdl/pad_glyph_outline.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace frontend {
namespace {

// Shares of the line's height: the button's height, the room beside it, the mark's margin.
constexpr float kHeightShare = 0.92f;
// Used by Fan alone: Width still gives a small button at least kHeightShare, which makes it a pill
// wider than it is high.
constexpr float kSmallHeightShare = 0.74f;
constexpr float kGapShare = 0.12f;
constexpr float kPaddingShare = 0.28f;
constexpr int kArcSteps = 8;

struct Rgb {
  Uint8 r, g, b;
};
// A green, B red, X blue, Y amber; shoulders and the rest slate.
constexpr Rgb kA{58, 160, 80}, kB{206, 64, 56}, kX{54, 112, 210}, kY{214, 168, 30}, kOther{72, 82, 102};

Rgb FillOf(std::string_view mark) {
  if (mark == "A") return kA;
  if (mark == "B") return kB;
  if (mark == "X") return kX;
  if (mark == "Y") return kY;
  return kOther;
}

// Points of an arc around (cx, cy) from angle a0 to a1 (radians, y down).
void Arc(std::vector<SDL_Vertex>& out, float cx, float cy, float radius, float a0, float a1, SDL_Color color) {
  // Both ends are included, which gives kArcSteps + 1 = 9 points.
  for (int i = 0; i <= kArcSteps; ++i) {
    const float a = a0 + (a1 - a0) * static_cast<float>(i) / kArcSteps;
    out.push_back({{cx + radius * std::cos(a), cy + radius * std::sin(a)}, color, {0, 0}});
  }
}

}  // namespace

float PadGlyphOutline::Width(std::string_view mark, float markWidth, float lineHeight) {
  const float gap = kGapShare * lineHeight;
  const float padding = kPaddingShare * lineHeight;
  const float height = kHeightShare * lineHeight;
  // A round button shares one padding between its two sides. With a line of 100 and a mark of 60
  // it takes max(92, 88) + 24 = 116, while the other shapes take max(92, 116) + 24 = 140.
  if (engine::PadGlyphShapeOf(mark) == engine::PadGlyphShape::Round) return std::max(height, markWidth + padding) + 2 * gap;
  return std::max(height, markWidth + 2 * padding) + 2 * gap;
}

SDL_Color PadGlyphOutline::Fill(std::string_view mark, float alpha) {
  const Rgb rgb = FillOf(mark);
  return {rgb.r, rgb.g, rgb.b, static_cast<Uint8>(std::clamp(alpha, 0.0f, 1.0f) * 255)};
}

std::vector<SDL_Vertex> PadGlyphOutline::Fan(std::string_view mark, float left, float width, float middle, float lineHeight,
                                             SDL_Color color) {
  constexpr float pi = std::numbers::pi_v<float>;
  const float gap = kGapShare * lineHeight;
  const float x0 = left + gap, x1 = left + width - gap;
  const float cx = (x0 + x1) / 2;
  std::vector<SDL_Vertex> fan{{{cx, middle}, color, {0, 0}}};
  switch (engine::PadGlyphShapeOf(mark)) {
    case engine::PadGlyphShape::Round: {
      const float radius = (x1 - x0) / 2;
      // The last point of the full turn lands on the first, so the ring closes without an extra
      // point.
      Arc(fan, cx, middle, radius, 0, 2 * pi, color);
      break;
    }
    case engine::PadGlyphShape::Shoulder: {
      // Rounded on top, square below: the shoulder buttons' outline.
      const float half = kHeightShare * lineHeight / 2, radius = half * 0.9f;
      const float top = middle - half, bottom = middle + half;
      // With y down, -pi / 2 points up, so the outline runs clockwise from the top.
      Arc(fan, x1 - radius, top + radius, radius, -pi / 2, 0, color);
      fan.push_back({{x1, bottom}, color, {0, 0}});
      fan.push_back({{x0, bottom}, color, {0, 0}});
      Arc(fan, x0 + radius, top + radius, radius, pi, 3 * pi / 2, color);
      // fan[0] is the centre, so fan[1] is the first outline point; repeating it closes the last
      // triangle.
      fan.push_back(fan[1]);
      break;
    }
    case engine::PadGlyphShape::Small: {
      const float radius = kSmallHeightShare * lineHeight / 2;
      Arc(fan, x1 - radius, middle, radius, -pi / 2, pi / 2, color);
      Arc(fan, x0 + radius, middle, radius, pi / 2, 3 * pi / 2, color);
      fan.push_back(fan[1]);
      break;
    }
  }
  return fan;
}

}  // namespace frontend
