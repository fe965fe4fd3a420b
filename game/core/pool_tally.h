#pragma once
// The account of one pooled kind: every copy the pool made or was given is idle in its queue, in
// use, destroyed by the pool (its queue full) or destroyed by the game, and nothing else. A copy
// out of the queue yet inactive is lost to both the game and the pool, a queued copy that is
// active is in use twice; either is a fault.

#include <cstddef>
#include <string>

namespace game {

struct PoolTally {
  std::string name;
  std::size_t made = 0;       // copies the pool made
  std::size_t adopted = 0;    // objects given back that the pool did not make
  std::size_t discarded = 0;  // destroyed by the pool, their queue full
  std::size_t gone = 0;       // destroyed by the game (a formation removed with its members)
  std::size_t idle = 0;       // queued, inactive
  std::size_t taken = 0;      // out of the queue, active: in use
  std::size_t strays = 0;     // out of the queue and inactive: lost
  std::size_t busyIdle = 0;   // queued yet active
  std::size_t unknownIdle = 0;  // queued but never made or given back under this name

  // Everything that came in is somewhere.
  bool Balanced() const { return made + adopted == idle + taken + strays + busyIdle + discarded + gone; }
  // Empty when the account holds; else what is wrong, in one line.
  std::string Problem() const;
  // "Bullet: 40 made, 31 idle, 6 in use, 3 discarded, 0 destroyed by the game".
  std::string Summary() const;
};

}  // namespace game
