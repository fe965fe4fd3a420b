#pragma once
// The process's resident memory, from /proc/self/statm (0 where there is none).

#include <cstdint>

namespace soak {

class ResidentMemory {
 public:
  static std::uint64_t Bytes();
  // After the allocator has handed its free memory back to the system (where it can), so
  // that a busy run's high-water mark does not read as memory still held.
  static std::uint64_t LiveBytes();
  // False under AddressSanitizer: its quarantine holds freed memory, so resident memory says
  // more about the machine's load than about the game (LeakSanitizer checks leaks there).
  static bool Bounded();
};

}  // namespace soak
