/*
 * Refuses a JSON number before it is narrowed to a field's type; a refused value leaves the
 * caller's variable as it was.
 */
#include "game/stats/record_bounds.h"

#include <cmath>

namespace game {

bool RecordBounds::ReadSeconds(const engine::Json& value, float& seconds) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  if (!std::isfinite(number) || number < 0 || number > kMaxSeconds) return false;
  seconds = static_cast<float>(number);
  return true;
}

bool RecordBounds::ReadCount(const engine::Json& value, std::int32_t& count) {
  // Unsigned values are compared as uint64 first: 2^63 read as int64 would not fit. A fraction,
  // even 5.0, is no count.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(kMaxCount)) return false;
    count = static_cast<std::int32_t>(number);
    return true;
  }
  if (!value.is_number_integer()) return false;
  const auto number = value.get<std::int64_t>();
  if (number < 0 || number > kMaxCount) return false;
  count = static_cast<std::int32_t>(number);
  return true;
}

}  // namespace game
