#pragma once
// Fixed-point text of a number with a given count of decimals ("f1": 12.46 → "12.5", 7 → "7.0"),
// halves rounded away from zero, a point as the separator, no digit grouping.

#include <string>

namespace game {

std::string FixedText(double value, int decimals);

}  // namespace game
