/*
 * Keeps the stick's value inside the unit circle and moves a floating stick to a finger and back.
 * PlaceAt saves the resting place and ReturnToRest restores it, with placed_ linking the two:
 * placing again doesn't overwrite the saved place, and returning without a placing does nothing.
 */
#include "engine/ui/joystick.h"

#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_size.h"

namespace engine {

void Joystick::Describe(FieldVisitor& v) {
  v.Field("handleRange", handleRange, NumberRange{1, 10000});
  v.Field("floatAreaMin", floatAreaMin);
  v.Field("floatAreaMax", floatAreaMax);
}

void Joystick::OnSceneAttach() {
  if (Engine* engine = enginePtr()) engine->ui().Register(*this);
}

void Joystick::OnSceneDetach() {
  if (Engine* engine = enginePtr()) engine->ui().Unregister(*this);
}

void Joystick::SetValue(Vec2 value) {
  float length = value.Length();
  // (3, 4) has length 5 and becomes (0.6, 0.8); shorter vectors pass unchanged, so a partial tilt
  // survives.
  value_ = length > 1 ? value / length : value;
}

bool Joystick::FloatAreaContains(Vec2 world) const {
  if (floatAreaMax.x <= floatAreaMin.x || floatAreaMax.y <= floatAreaMin.y) return false;
  const SceneObject* parent = object().parent();
  const RectSize* area = parent ? parent->GetComponent<RectSize>() : nullptr;
  if (!area) return false;
  Vec2 min, max;
  area->WorldCorners(min, max);
  const Vec2 span = max - min;
  if (span.x <= 0 || span.y <= 0) return false;
  // If the parent spans x from -5 to 5, a point at -2.5 has share 0.25.
  const Vec2 share{(world.x - min.x) / span.x, (world.y - min.y) / span.y};
  return share.x >= floatAreaMin.x && share.x <= floatAreaMax.x && share.y >= floatAreaMin.y && share.y <= floatAreaMax.y;
}

void Joystick::PlaceAt(Vec2 world) {
  SceneObject& self = object();
  RectSize* rect = self.GetComponent<RectSize>();
  if (!rect) return;
  if (!placed_) {
    restAnchoredPosition_ = rect->anchoredPosition;
    restLocalPosition_ = self.localPosition();
  }
  placed_ = true;
  // The layout puts an anchored rectangle at its anchor plus its anchored position: moving the
  // object and its anchored position by the same local step keeps it here.
  const Vec3 before = self.localPosition();
  self.SetPosition({world.x, world.y, self.position().z});
  const Vec3 after = self.localPosition();
  // The step is taken in local units, which anchoredPosition shares; the world step would be wrong
  // under a scaled canvas.
  rect->anchoredPosition += Vec2{after.x - before.x, after.y - before.y};
}

void Joystick::ReturnToRest() {
  if (!placed_) return;
  placed_ = false;
  if (RectSize* rect = object().GetComponent<RectSize>()) rect->anchoredPosition = restAnchoredPosition_;
  // Takes effect at once, without waiting for a layout, and also restores a rectangle that isn't
  // anchored.
  object().SetLocalPosition(restLocalPosition_);
}

}  // namespace engine
