/*
 * Joins colliders to the physics system as they enter and leave the scene, reports their switches
 * to it, and turns each shape's local offset and size into the world-space proxy a step tests.
 */
#include "engine/physics/trigger_collider.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/scene/scene_object.h"

namespace engine {

void TriggerCollider::OnSceneAttach() {
  if (Engine* engine = enginePtr()) engine->physics().Register(*this);
}

void TriggerCollider::OnSceneDetach() {
  if (Engine* engine = enginePtr()) engine->physics().Unregister(*this);
}

// Any switch on or off ends the collider's contacts; the system keeps its live flag at hand.
void TriggerCollider::LiveChanged() {
  // A collider switched off and on between two steps is live at both; only the changed epoch shows
  // that its old pairs ended.
  ++epoch_;
  if (Engine* engine = enginePtr(); engine && objectPtr() && !object().isTemplate())
    engine->physics().RefreshLive(*this);
}

float TriggerCircle::worldRadius() const {
  Vec3 scale = object().lossyScale();
  // The larger scale keeps the circle round: radius 0.5 at scale (-3, 2) gives 1.5.
  return radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
}

void TriggerCircle::FillProxy(TriggerProxy& proxy) const {
  proxy.shape = TriggerShape::Circle;
  proxy.center = object().TransformPoint({offset.x, offset.y, 0}).xy();
  proxy.radius = worldRadius();
}

void TriggerBox::FillProxy(TriggerProxy& proxy) const {
  const SceneObject& self = object();
  Vec3 scale = self.lossyScale();
  proxy.shape = TriggerShape::Box;
  proxy.center = self.TransformPoint({offset.x, offset.y, 0}).xy();
  // Mirroring doesn't flip the extents: width 4 at scale -2 gives 4.
  proxy.halfExtents = {size.x * 0.5f * std::fabs(scale.x), size.y * 0.5f * std::fabs(scale.y)};
  proxy.rotationDegrees = self.rotation();
}

}  // namespace engine
