/*
 * Sums the tallies of the scene's object pool into one Result and puts it into words; without a
 * pool the Result stays at its defaults, and Summary says so instead of printing zeros.
 */
#include "soak/pool_check.h"

#include "game/core/object_pool.h"

namespace soak {

std::string PoolCheck::Result::Summary() const {
  if (!poolFound) return "no pool in the scene";
  return std::to_string(kinds) + " kinds: " + std::to_string(made) + " made, " + std::to_string(idle) + " idle, " +
         std::to_string(taken) + " in use, " + std::to_string(discarded) + " discarded, " + std::to_string(gone) +
         " destroyed by the game";
}

PoolCheck::Result PoolCheck::Check() {
  Result result;
  const game::ObjectPool* pool = game::ObjectPool::Instance();
  if (!pool) return result;
  result.poolFound = true;
  for (const game::PoolTally& tally : pool->Census()) {
    ++result.kinds;
    // Adopted objects count as made: 30 made and 2 adopted add 32.
    result.made += tally.made + tally.adopted;
    result.idle += tally.idle;
    result.taken += tally.taken;
    result.discarded += tally.discarded;
    result.gone += tally.gone;
    if (std::string problem = tally.Problem(); !problem.empty()) result.problems.push_back(problem);
  }
  return result;
}

}  // namespace soak
