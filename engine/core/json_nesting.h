#pragma once
// How deeply a JSON text nests its arrays and objects, measured on the text itself before any
// parser builds (or a reader copies) a document from it. Every reader of a file from outside the
// game (the scene data, the saves, recordings and input scripts) refuses nesting past kMaxDepth,
// so that nothing walks or copies a hostile document recursively without bound.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class JsonNesting {
 public:
  // Far deeper than any file the game writes or ships (scenes nest a dozen levels at most), far
  // shallower than a recursive walk needs to exhaust a thread's stack.
  static constexpr std::size_t kMaxDepth = 128;

  // The deepest nesting of brackets outside strings; text that is not JSON gets some number too.
  static std::size_t DepthOf(std::string_view text);
  // Empty when `text` nests at most kMaxDepth levels, else the problem in words.
  static std::string Problem(std::string_view text);
  // The words for a document nested too deeply, the same everywhere.
  static std::string TooDeep();

  // The same for a document already parsed (any nlohmann document type), walked without
  // recursion; stops counting past `limit`.
  template <typename Document>
  static std::size_t DepthOf(const Document& root, std::size_t limit = kMaxDepth) {
    std::size_t deepest = 0;
    std::vector<std::pair<const Document*, std::size_t>> pending{{&root, 0}};
    while (!pending.empty()) {
      const auto [value, depth] = pending.back();
      pending.pop_back();
      if (!value->is_structured()) continue;
      if (depth + 1 > deepest) deepest = depth + 1;
      if (deepest > limit) return deepest;
      for (const Document& child : *value) pending.emplace_back(&child, depth + 1);
    }
    return deepest;
  }
};

}  // namespace engine
