/*
 * Looks up one key at a time and keeps going on bad input: a missing key gives the fallback
 * silently, a value of the wrong type gives the fallback and a problem. The ranged Number and
 * Count build on the plain Number and then on Clamp, which reports and corrects. Reports go
 * through Problem into the caller's error list; that list, the document and the recipe are held by
 * reference and must outlive this object.
 */
#include "frontend/sdl/recipe_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/data/name_suggestion.h"
#include "frontend/sdl/recipe_source.h"

namespace frontend {
namespace {

// Whole numbers as they are written ("100000", not "1e+05").
std::string FormatNumber(float number) {
  // The limit keeps the cast within a long long; infinity fails it and goes to to_chars.
  if (number == std::trunc(number) && std::fabs(number) < 1e15f) return std::to_string(static_cast<long long>(number));
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, number);
  return std::string(text, result.ptr);
}

}  // namespace

void RecipeValues::Problem(const Json& at, const std::string& what) {
  errors_.push_back(RecipeSource::Where(document_, at, &recipe_) + ": " + context_ + ": " + what);
}

float RecipeValues::Number(const Json& object, const char* key, float fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number()) {
    Problem(*it, std::string("'") + key + "' must be a number");
    return fallback;
  }
  const float value = it->get<float>();
  // 1e39 is a valid JSON number but lies beyond a float's largest value of about 3.4e38, so it
  // would come out as infinity.
  if (!std::isfinite(value)) {
    Problem(*it,
            std::string("'") + key + "' is " + engine::JsonDocument::Show(*it) + ", which does not fit a 32-bit float");
    return fallback;
  }
  return value;
}

float RecipeValues::Number(const Json& object, const char* key, float fallback, Range range) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  // A value of the wrong type comes back as the fallback and is range-checked too, so a fallback
  // outside the range would add a second problem. A missing key returns the fallback unchecked.
  return Clamp(*it, key, Number(object, key, fallback), range);
}

int RecipeValues::Count(const Json& object, const char* key, int fallback, Range range) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  // 3.0 passes as a whole number, 2.5 does not.
  if (it->is_number_float() && it->get<double>() != std::trunc(it->get<double>())) {
    Problem(*it, std::string("'") + key + "' must be a whole number");
    return fallback;
  }
  // Clamped before the cast, so the range itself must fit an int. The value passes through a
  // float, which holds whole numbers exactly up to 16777216.
  return static_cast<int>(Number(object, key, static_cast<float>(fallback), range));
}

std::string RecipeValues::Show(Range range) {
  return "from " + FormatNumber(range.min) + " to " + FormatNumber(range.max);
}

float RecipeValues::Clamp(const Json& at, const char* key, float value, Range range) {
  if (value >= range.min && value <= range.max) return value;
  Problem(at, std::string("'") + key + "' is " + FormatNumber(value) + ", out of range: " + Show(range));
  return std::clamp(value, range.min, range.max);
}

bool RecipeValues::Flag(const Json& object, const char* key, bool fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_boolean()) {
    Problem(*it, std::string("'") + key + "' must be true or false");
    return fallback;
  }
  return it->get<bool>();
}

std::string RecipeValues::Text(const Json& object, const char* key, std::string fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_string()) {
    Problem(*it, std::string("'") + key + "' must be a string");
    return fallback;
  }
  return it->get<std::string>();
}

void RecipeValues::OnlyKeys(const Json& object, std::initializer_list<std::string_view> known) {
  if (!object.is_object()) return;
  std::vector<std::string> names(known.begin(), known.end());
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (std::find(names.begin(), names.end(), it.key()) != names.end()) continue;
    std::string suggestion = engine::ClosestName(it.key(), names);
    Problem(*it, "unknown field '" + it.key() + "'" + (suggestion.empty() ? "" : "; did you mean '" + suggestion + "'?"));
  }
}

}  // namespace frontend
