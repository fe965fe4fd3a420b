#pragma once
// A rigid body moves its object by its velocity each physics step; no collision response.
// Trigger pairs are only reported where at least one side has a rigid body.

#include "engine/math/vector.h"
#include "engine/scene/component.h"

namespace engine {

enum class BodyConstraints { None, FreezePosition, FreezeRotation };

class RigidBody : public Component {
  ENGINE_COMPONENT(RigidBody)
 public:
  Vec2 velocity;
  float angularVelocity = 0;  // degrees per second
  BodyConstraints constraints = BodyConstraints::None;

  void Describe(FieldVisitor& v) override {
    static constexpr std::string_view kConstraints[] = {"None", "FreezePosition", "FreezeRotation"};
    v.Field("velocity", velocity);
    v.Field("angularVelocity", angularVelocity);
    v.Field("constraints", constraints, kConstraints);
  }

  // Moves the object by one step of `dt` seconds, as the constraints allow.
  void Integrate(float dt);

 protected:
  void OnSceneAttach() override;
  void OnSceneDetach() override;
  void OnEnabledChanged() override { LiveChanged(); }
  void OnActivationChanged() override { LiveChanged(); }

 private:
  friend class TriggerSystem;
  void LiveChanged();
  std::size_t slot_ = 0;
};

}  // namespace engine
