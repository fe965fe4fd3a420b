#include "soak/resident_memory.h"

#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <fstream>

namespace soak {

std::uint64_t ResidentMemory::LiveBytes() {
#if defined(__GLIBC__)
  // Freed memory the allocator still holds is not the program's: hand it back first.
  malloc_trim(0);
#endif
  return Bytes();
}

bool ResidentMemory::Bounded() {
#if defined(__SANITIZE_ADDRESS__)
  return false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  return false;
#else
  return true;
#endif
#else
  return true;
#endif
}

std::uint64_t ResidentMemory::Bytes() {
  std::ifstream statm("/proc/self/statm");
  std::uint64_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  const long page = ::sysconf(_SC_PAGESIZE);
  return resident * static_cast<std::uint64_t>(page > 0 ? page : 4096);
}

}  // namespace soak
