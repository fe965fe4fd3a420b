#pragma once
// The daily run's seed: made from the local date alone ("2026-12-24"), so every player gets the
// same run on the same day, and another run the next day.

#include <cstdint>
#include <string_view>

namespace game {

class DailySeed {
 public:
  static std::uint64_t For(std::string_view date);
};

}  // namespace game
