#pragma once
// Counts heap allocations made through the global operator new, so that a benchmark can report
// allocations per iteration as the counter "allocs".

#include <cstdint>

namespace bench {

class AllocationCounter {
 public:
  static std::uint64_t Count();
};

}  // namespace bench
