#include "game/core/fixed_text.h"

#include <cmath>
#include <cstdio>

namespace game {

std::string FixedText(double value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  const double rounded = std::round(value * scale) / scale;
  char text[64];
  const int length = std::snprintf(text, sizeof text, "%.*f", decimals, rounded);
  return length < 0 ? std::string() : std::string(text, static_cast<std::size_t>(length) < sizeof text ? length : sizeof text - 1);
}

}  // namespace game
