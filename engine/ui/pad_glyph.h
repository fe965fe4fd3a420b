#pragma once
// A gamepad button's mark inside a label's text ("⟦A⟧"): the frontend draws it as the button,
// A, B, X and Y round, the shoulders and triggers as shoulder shapes, the rest (View, Menu, the
// d-pad, the sticks) as a small pill, each with its mark on it.

#include <string>
#include <string_view>

namespace engine {

inline constexpr std::string_view kPadGlyphOpen = "\u27E6";
inline constexpr std::string_view kPadGlyphClose = "\u27E7";

enum class PadGlyphShape { Round, Shoulder, Small };

inline std::string PadGlyphText(std::string_view mark) {
  return std::string(kPadGlyphOpen) + std::string(mark) + std::string(kPadGlyphClose);
}

inline PadGlyphShape PadGlyphShapeOf(std::string_view mark) {
  if (mark == "A" || mark == "B" || mark == "X" || mark == "Y") return PadGlyphShape::Round;
  if (mark == "LB" || mark == "RB" || mark == "LT" || mark == "RT") return PadGlyphShape::Shoulder;
  return PadGlyphShape::Small;
}

}  // namespace engine
