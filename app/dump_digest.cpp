#include "app/dump_digest.h"

#include <regex>

#include "engine/core/fnv_hash.h"

namespace app {
namespace {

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
  return engine::FnvHash::Hex(engine::FnvHash::Of(WithoutRealTime(dump).dump()));
}

}  // namespace app
