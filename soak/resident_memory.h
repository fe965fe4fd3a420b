#pragma once
// The process's resident memory, from /proc/self/statm (0 where there is none).

#include <cstdint>

namespace soak {

class ResidentMemory {
 public:
  static std::uint64_t Bytes();
};

}  // namespace soak
