#pragma once
// The gold balance's arithmetic: a 32-bit count from 0 that saturates at its largest value
// instead of wrapping, whatever a run pays in or a file holds.

#include <cstdint>
#include <string>

namespace game {

class GoldPurse {
 public:
  // The balance after a run pays `amount` in (a negative amount pays nothing).
  static std::int32_t Plus(std::int32_t balance, std::int32_t amount);
  // The balance after paying `price` (at most the balance).
  static std::int32_t Minus(std::int32_t balance, std::int32_t price);
  // A balance as saved: never below 0 (the store reads values past the int range as its ends).
  static std::int32_t FromSaved(int saved);
  // An amount as the player reads it: 12345 as "12,345".
  static std::string Text(std::int64_t amount);
};

}  // namespace game
