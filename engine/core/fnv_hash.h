#pragma once
// FNV-1a, 64 bits: a fingerprint that is the same across runs, builds and machines (unlike
// std::hash), for the data's version and the digest of a dump.

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace engine {

class FnvHash {
 public:
  static constexpr std::uint64_t kOffset = 14695981039346656037ull;

  // `bytes` folded into `hash`; chain calls to fingerprint several pieces as one.
  static std::uint64_t Of(std::string_view bytes, std::uint64_t hash = kOffset) {
    for (unsigned char byte : bytes) hash = (hash ^ byte) * kPrime;
    return hash;
  }
  // 16 lower-case hexadecimal digits.
  static std::string Hex(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
  }

 private:
  static constexpr std::uint64_t kPrime = 1099511628211ull;
};

}  // namespace engine
