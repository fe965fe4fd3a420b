#pragma once
// The process's resident memory, for benchmarks that report what a scene takes (Linux: read
// from /proc/self/statm; 0 where that is not available).

#include <cstddef>

namespace bench {

std::size_t ResidentBytes();

}  // namespace bench
