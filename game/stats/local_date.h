#pragma once
// The player's local calendar date, as "2026-12-24": what the run history writes and what the
// daily run's seed is made from.

#include <ctime>
#include <string>

namespace game {

class LocalDate {
 public:
  static std::string Today();
  static std::string Of(std::time_t moment);
};

}  // namespace game
