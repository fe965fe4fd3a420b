/*
 * Reads typed fields from a recipe's JSON object, with one pattern for each type: an absent key
 * quietly gives the fallback, while a value of the wrong type also records a problem. The reports
 * go through Problem, which adds the place and the context.
 */
#include "frontend/sdl/recipe_values.h"

#include <algorithm>

#include "engine/data/name_suggestion.h"
#include "frontend/sdl/recipe_source.h"

namespace frontend {

void RecipeValues::Problem(const Json& at, const std::string& what) {
  errors_.push_back(RecipeSource::Where(document_, at, &recipe_) + ": " + context_ + ": " + what);
}

float RecipeValues::Number(const Json& object, const char* key, float fallback) {
  // On a value that isn't an object, find gives end(), so the fallback is returned without a
  // report. Whole numbers pass too: 2 becomes 2.0f.
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number()) {
    Problem(*it, std::string("'") + key + "' must be a number");
    return fallback;
  }
  return it->get<float>();
}

bool RecipeValues::Flag(const Json& object, const char* key, bool fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  // There is no conversion from numbers or strings: 1 or "true" is reported and the fallback used.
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

// Anything but an object is left without a report here.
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
