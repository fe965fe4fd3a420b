#pragma once
// A hint that memory will be read soon, so that walks over scattered objects overlap their cache
// misses. Does nothing where the compiler has no such hint.

namespace engine {

inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#else
  (void)address;
#endif
}

}  // namespace engine
