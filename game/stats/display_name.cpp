/*
 * Looks up the name a player reads; an object without the component and one with empty text both
 * get the fallback.
 */
#include "game/stats/display_name.h"

#include "engine/scene/scene_object.h"

namespace game {

void DisplayName::Describe(engine::FieldVisitor& v) { v.Field("text", text); }

std::string DisplayName::Of(const engine::SceneObject& object, const std::string& fallback) {
  const auto* name = object.GetComponent<DisplayName>();
  return name && !name->text.empty() ? name->text : fallback;
}

}  // namespace game
