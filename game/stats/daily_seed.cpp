#include "game/stats/daily_seed.h"

namespace game {

namespace {
// FNV-1a, 64 bits: the same on every machine and in every build, unlike std::hash.
constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
constexpr std::string_view kSalt = "shardkeep daily ";
}  // namespace

std::uint64_t DailySeed::For(std::string_view date) {
  std::uint64_t hash = kFnvOffset;
  for (std::string_view part : {kSalt, date})
    for (unsigned char byte : part) hash = (hash ^ byte) * kFnvPrime;
  return hash;
}

}  // namespace game
