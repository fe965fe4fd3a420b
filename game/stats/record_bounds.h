#pragma once
// The bounds of the numbers a saved run record or daily attempt may hold. A number read from the
// history or a daily file outside them marks the entry damaged, instead of reaching the screen as
// garbage ("Lv -2147483648") or standing as a best no run can beat ("seconds": 3e38).

#include <cstdint>

#include "engine/data/json_document.h"

namespace game {

class RecordBounds {
 public:
  // Eleven days: far beyond any run, and short enough for a float to keep tenths of a second.
  static constexpr double kMaxSeconds = 1e6;
  // A crystal level or a score is a count from 0 that a run cannot take past the int32 range.
  static constexpr std::int64_t kMaxCount = INT32_MAX;

  // A survival time: a finite number in [0, kMaxSeconds].
  static bool ReadSeconds(const engine::Json& value, float& seconds);
  // A whole number in [0, kMaxCount].
  static bool ReadCount(const engine::Json& value, std::int32_t& count);
};

}  // namespace game
