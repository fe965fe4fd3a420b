/*
 * Cuts to whole seconds, then divides by 60; minutes run on past 59, so 3725.9 reads "62:05".
 */
#include "game/core/clock_text.h"

#include <cstdio>

namespace game {

std::string ClockText(double seconds) {
  const long whole = seconds > 0 ? static_cast<long>(seconds) : 0;
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
  return text;
}

}  // namespace game
