/*
 * Rounds first, then prints.
 */
#include "game/core/fixed_text.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string FixedText(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // Printing alone would turn 2.5 with 0 decimals into "2" on common libraries; std::round makes
  // it 3 first.
  const double rounded = std::round(value * scale) / scale;
  const int length = std::snprintf(nullptr, 0, "%.*f", decimals, rounded);
  if (length <= 0) return {};
  std::string text(static_cast<std::size_t>(length), '\0');
  // The extra byte is the string's own terminator.
  std::snprintf(text.data(), text.size() + 1, "%.*f", decimals, rounded);
  return text;
}

}  // namespace game
