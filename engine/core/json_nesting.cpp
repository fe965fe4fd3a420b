/*
 * Finds the deepest bracket nesting of raw JSON text in one pass, holding two counters and two
 * flags, and words the refusal of text past the limit.
 */
#include "engine/core/json_nesting.h"

#include <algorithm>

namespace engine {

std::size_t JsonNesting::DepthOf(std::string_view text) {
  std::size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (const char c : text) {
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string:
      // `["\"["]` measures 1.
      if (escaped) {
        escaped = false;
      } else if (c == '\\') {
        escaped = true;
      } else if (c == '"') {
        inString = false;
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        break;
      case '[':
      case '{':
        deepest = std::max(deepest, ++depth);
        break;
      case ']':
      case '}':
        // A stray closing bracket must not wrap the unsigned depth below zero.
        if (depth > 0) --depth;
        break;
      default:
        break;
    }
  }
  return deepest;
}

std::string JsonNesting::Problem(std::string_view text) { return DepthOf(text) > kMaxDepth ? TooDeep() : std::string(); }

std::string JsonNesting::TooDeep() { return "nested deeper than " + std::to_string(kMaxDepth) + " levels"; }

}  // namespace engine
