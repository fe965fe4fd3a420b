#include "engine/physics/rigid_body.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

void RigidBody::Integrate(float dt) {
  SceneObject& self = object();
  // With x velocity 3, a dt of 0.5 adds 1.5; z is carried over unchanged.
  if (constraints != BodyConstraints::FreezePosition && (velocity.x != 0 || velocity.y != 0)) {
    Vec3 p = self.position();
    self.SetPosition({p.x + velocity.x * dt, p.y + velocity.y * dt, p.z});
  }
  if (constraints == BodyConstraints::None && angularVelocity != 0)
    self.SetRotation(self.rotation() + angularVelocity * dt);
}

void RigidBody::OnSceneAttach() {
  if (Engine* engine = enginePtr()) engine->physics().Register(*this);
}

// The system keeps the bodies to move at hand, so that its step reads none of the others.
void RigidBody::LiveChanged() {
  if (Engine* engine = enginePtr(); engine && objectPtr() && !object().isTemplate())
    engine->physics().RefreshLive(*this);
}

void RigidBody::OnSceneDetach() {
  if (Engine* engine = enginePtr()) engine->physics().Unregister(*this);
}

}  // namespace engine
