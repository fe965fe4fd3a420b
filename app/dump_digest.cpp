#include "app/dump_digest.h"

#include <cstdint>
#include <cstdio>
#include <regex>

namespace app {
namespace {

constexpr std::uint64_t kFnvOffset = 14695981039346656037ull;
constexpr std::uint64_t kFnvPrime = 1099511628211ull;
// Written in each object's "live" state; a sound's end is the mixer's, not the step's.
constexpr const char* kPlayingField = "playing";
// Stands for a local date wherever it appears in a text.
constexpr const char* kDateStandIn = "YYYY-MM-DD";

void StripRealTime(engine::Json& value, const std::regex& date) {
  if (value.is_object()) {
    if (auto live = value.find("live"); live != value.end() && live->is_object()) live->erase(kPlayingField);
    for (auto& [key, member] : value.items()) StripRealTime(member, date);
  } else if (value.is_array()) {
    for (engine::Json& member : value) StripRealTime(member, date);
  } else if (value.is_string()) {
    value = std::regex_replace(value.get<std::string>(), date, kDateStandIn);
  }
}

}  // namespace

engine::Json DumpDigest::WithoutRealTime(const engine::Json& dump) {
  static const std::regex date(R"(\b(19|20)\d\d-\d\d-\d\d\b)");
  engine::Json copy = dump;
  StripRealTime(copy, date);
  return copy;
}

std::string DumpDigest::Of(const engine::Json& dump) {
  std::uint64_t hash = kFnvOffset;
  for (unsigned char byte : WithoutRealTime(dump).dump()) hash = (hash ^ byte) * kFnvPrime;
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace app
