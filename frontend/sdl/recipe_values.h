#pragma once
// Reads plain values out of one recipe's JSON, reporting each bad one as
// "file:line: <context>: <what>" (the line of the value, else of the recipe) and keeping the
// fallback, so one bad value never stops the rest.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_document.h"

namespace frontend {

using engine::Json;

class RecipeValues {
 public:
  // `recipe` is the recipe's own value in `document`.
  RecipeValues(std::string context, const engine::JsonDocument& document, const Json& recipe,
               std::vector<std::string>& errors)
      : context_(std::move(context)), document_(document), recipe_(recipe), errors_(errors) {}

  void Problem(const std::string& what) { Problem(recipe_, what); }
  void Problem(const Json& at, const std::string& what);
  // The range a value that sizes memory or time keeps to.
  struct Range {
    float min;
    float max;
  };

  float Number(const Json& object, const char* key, float fallback);
  // A number within `range`: one outside it is a problem and is clamped into it, so that a game
  // that goes on with the recipe never paints or renders more than the range allows.
  float Number(const Json& object, const char* key, float fallback, Range range);
  // A whole number within `range`, clamped as above.
  int Count(const Json& object, const char* key, int fallback, Range range);
  // "from 1 to 256", for messages.
  static std::string Show(Range range);
  // `value` clamped into `range`, with a problem at `at` when it was outside.
  float Clamp(const Json& at, const char* key, float value, Range range);
  bool Flag(const Json& object, const char* key, bool fallback);
  std::string Text(const Json& object, const char* key, std::string fallback);
  // Reports each key of `object` that is not among `known`, with the likely intended one.
  void OnlyKeys(const Json& object, std::initializer_list<std::string_view> known);

 private:
  std::string context_;
  const engine::JsonDocument& document_;
  const Json& recipe_;
  std::vector<std::string>& errors_;
};

}  // namespace frontend
