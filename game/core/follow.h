#pragma once
// Keeps its object at another object's position plus an offset, every frame, for as long as that
// object exists; afterwards it stays where it was last put.

#include <string_view>

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace game {

class Follow : public engine::Behaviour {
  ENGINE_COMPONENT(Follow)
 public:
  engine::ObjectRef follow;
  engine::Vec3 offset;

  void Describe(engine::FieldVisitor& v) override {
    v.Field("follow", follow);
    v.Field("offset", offset);
    // A binding carries one argument: the object to follow, by path or name; the offset is the
    // one set beside it in the scene.
    v.Operation("FollowObj", engine::ArgKind::String, [&](const engine::OperationArgument& a) { FollowNamed(a.text); });
  }
  void Update() override;

  void FollowObj(engine::SceneObject& transform, engine::Vec3 Offset);

 private:
  void FollowNamed(std::string_view pathOrName);
};

}  // namespace game
