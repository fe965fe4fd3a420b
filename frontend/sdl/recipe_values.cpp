#include "frontend/sdl/recipe_values.h"

namespace frontend {

float RecipeValues::Number(const nlohmann::json& object, const char* key, float fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number()) {
    Problem(std::string("'") + key + "' must be a number");
    return fallback;
  }
  return it->get<float>();
}

bool RecipeValues::Flag(const nlohmann::json& object, const char* key, bool fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_boolean()) {
    Problem(std::string("'") + key + "' must be true or false");
    return fallback;
  }
  return it->get<bool>();
}

}  // namespace frontend
