/*
 * Multiplies the second field of statm, the count of resident pages, by the page size.
 */
#include "bench/resident_memory.h"

#include <unistd.h>

#include <fstream>

namespace bench {

std::size_t ResidentBytes() {
  std::ifstream statm("/proc/self/statm");
  std::size_t size = 0, resident = 0;
  if (!(statm >> size >> resident)) return 0;
  return resident * static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
}

}  // namespace bench
