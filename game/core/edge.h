#pragma once
// Glides its object to where another object is at the moment of the call (no chasing).

#include <string_view>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace game {

class edge : public engine::Behaviour {
  ENGINE_COMPONENT(edge)
 public:
  static constexpr float kGlideSeconds = 0.3f;

  // Scene data names the target by path or by name.
  void Describe(engine::FieldVisitor& v) override;

  void Follow(const engine::SceneObject& trans);

 private:
  void FollowNamed(std::string_view pathOrName);
};

}  // namespace game
