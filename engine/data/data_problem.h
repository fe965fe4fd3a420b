#pragma once
// One problem found in the game's data, with as much of its location as is known.

#include <string>

namespace engine {

struct DataProblem {
  std::string file{};
  int line = 0;  // 0 when the parser doesn't know it
  std::string objectPath{};
  std::string component{};
  std::string field{};
  std::string message{};

  // "file:line: object/path: Component.field: message", leaving out what is unknown.
  std::string Format() const;
  bool operator==(const DataProblem&) const = default;
};

}  // namespace engine
