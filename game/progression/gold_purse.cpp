/*
 * Adds, subtracts and prints gold; Plus and Minus first lift a negative balance to 0, then work in
 * 64 bits so that the limit is applied before the result is narrowed.
 */
#include "game/progression/gold_purse.h"

#include <algorithm>
#include <limits>

namespace game {

std::int32_t GoldPurse::Plus(std::int32_t balance, std::int32_t amount) {
  const std::int64_t sum = std::int64_t{FromSaved(balance)} + std::max<std::int64_t>(0, amount);
  return static_cast<std::int32_t>(std::min<std::int64_t>(sum, std::numeric_limits<std::int32_t>::max()));
}

std::int32_t GoldPurse::Minus(std::int32_t balance, std::int32_t price) {
  const std::int64_t rest = std::int64_t{FromSaved(balance)} - std::max<std::int64_t>(0, price);
  return static_cast<std::int32_t>(std::max<std::int64_t>(rest, 0));
}

std::int32_t GoldPurse::FromSaved(int saved) { return std::max(saved, 0); }

std::string GoldPurse::Text(std::int64_t amount) {
  std::string digits = std::to_string(amount < 0 ? -amount : amount);
  // Commas go in from the right, so the positions still to come stay valid: 1234567 gets one at 4,
  // then at 1.
  for (std::ptrdiff_t at = static_cast<std::ptrdiff_t>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<std::size_t>(at), ",");
  return amount < 0 ? "-" + digits : digits;
}

}  // namespace game
