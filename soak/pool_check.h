#pragma once
// The account of the running scene's object pool, kind by kind (see game::PoolTally): each
// problem in one line, and the totals for the summary.

#include <cstddef>
#include <string>
#include <vector>

namespace soak {

class PoolCheck {
 public:
  struct Result {
    bool poolFound = false;
    std::size_t kinds = 0, made = 0, idle = 0, taken = 0, discarded = 0, gone = 0;
    std::vector<std::string> problems;
    // "12 kinds: 340 made, 200 idle, 120 in use, 20 discarded, 0 destroyed by the game".
    std::string Summary() const;
  };

  // The scene without a pool (the menu) has nothing to account for.
  static Result Check();
};

}  // namespace soak
