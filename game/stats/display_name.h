#pragma once
// The name a player reads for an enemy or a turret on the statistics page ("Line Runner",
// "Scatter turret"): its template's name is the one the history and the dump keep.

#include <string>

#include "engine/scene/component.h"

namespace game {

class DisplayName : public engine::Component {
  ENGINE_COMPONENT(DisplayName)
 public:
  std::string text;

  void Describe(engine::FieldVisitor& v) override;

  // The object's display name, or `fallback` when it has none.
  static std::string Of(const engine::SceneObject& object, const std::string& fallback);
};

}  // namespace game
