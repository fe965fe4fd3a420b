#pragma once
// A JSON file of the game's data: comments (// and /* */) allowed, duplicate keys refused, and
// the line of every value kept, so that a problem can point at the line it comes from. Keys keep
// the order of the file.

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/json_nesting.h"
#include "engine/data/data_problem.h"

namespace engine {

using Json = nlohmann::ordered_json;

class JsonDocument {
 public:
  // Deeper nesting than this is refused, so that nothing recurses without bound on hostile data.
  static constexpr std::size_t kMaxDepth = JsonNesting::kMaxDepth;

  // Parses `text`; `file` names the document in problems. A document that failed to parse has
  // a null root and an error.
  JsonDocument(std::string file, std::string_view text);

  const std::string& file() const { return file_; }
  bool ok() const { return !error_; }
  const std::optional<DataProblem>& error() const { return error_; }
  const Json& root() const { return *root_; }
  // The line a value of this document starts on (1-based); 0 for a value from elsewhere.
  int LineOf(const Json& value) const;

  // A value shortened for messages.
  static std::string Show(const Json& value);

 private:
  void IndexLines(const std::vector<int>& linesInOrder);

  std::string file_;
  std::unique_ptr<Json> root_;
  std::unordered_map<const Json*, int> lines_;
  std::optional<DataProblem> error_;
};

}  // namespace engine
