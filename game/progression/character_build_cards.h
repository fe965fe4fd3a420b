#pragma once
// The build cards a character brings to the run: on the character (the object carrying its
// Player, or an ancestor of it), handed to a build panel the first time that panel opens.

#include <vector>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace game {

class 道具增加 : public engine::Behaviour {
  ENGINE_COMPONENT(道具增加)
 public:
  std::vector<engine::TemplateRef> buildAdd;

  void Describe(engine::FieldVisitor& v) override;

  // Appends every entry of buildAdd, in order, to the list of the panel on `buildSelect`.
  void AddBuild(engine::SceneObject& buildSelect) const;
};

}  // namespace game
