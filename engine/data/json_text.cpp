/*
 * Renders a JSON value recursively into one string, breaking lines for non-empty objects and for
 * arrays that hold an object or another array.
 */
#include "engine/data/json_text.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int kIndent = 2;

// Bytes that are not valid UTF-8 come out as the replacement character; with dump's default
// handler they would throw.
std::string Plain(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

void Write(const Json& value, int depth, std::string& out) {
  bool flat =
      value.is_array() && std::none_of(value.begin(), value.end(), [](const Json& v) { return v.is_structured(); });
  if (!value.is_structured() || value.empty() || flat) {
    if (!flat) {
      out += Plain(value);
      return;
    }
    out += '[';
    for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + Plain(value[i]);
    out += ']';
    return;
  }
  // At depth 1 the entries are indented by 4 spaces and the closing bracket by 2.
  std::string inner((depth + 1) * kIndent, ' ');
  out += value.is_object() ? "{\n" : "[\n";
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    out += first ? "" : ",\n";
    first = false;
    out += inner;
    if (value.is_object()) out += Plain(Json(it.key())) + ": ";
    Write(*it, depth + 1, out);
  }
  out += '\n' + std::string(depth * kIndent, ' ') + (value.is_object() ? '}' : ']');
}

}  // namespace

std::string PrettyJson(const Json& value) {
  std::string out;
  Write(value, 0, out);
  return out;
}

}  // namespace engine
