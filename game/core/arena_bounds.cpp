/*
 * Clamps the object's position to a rectangle centred on the camera, worked out afresh from the
 * viewport on every update.
 */
#include "game/core/arena_bounds.h"

#include <algorithm>

#include "engine/camera/camera.h"

namespace game {

void ArenaBounds::Update() {
  engine::Camera* camera = engine::Camera::main(object().world());
  if (!camera) return;  // no camera tagged MainCamera: no view to keep inside
  engine::Vec2 half = camera->HalfExtents(engine().viewport());
  engine::Vec3 centre = camera->object().position();
  // A margin beyond the half view gives reach 0, since std::clamp needs low <= high: half 5,
  // margin 6 pins to the centre.
  float reachX = std::max(half.x - margin, 0.0f), reachY = std::max(half.y - margin, 0.0f);
  engine::Vec3 p = object().position();
  engine::Vec3 kept{std::clamp(p.x, centre.x - reachX, centre.x + reachX), std::clamp(p.y, centre.y - reachY, centre.y + reachY), p.z};
  if (kept.x != p.x || kept.y != p.y) object().SetPosition(kept);
}

}  // namespace game
