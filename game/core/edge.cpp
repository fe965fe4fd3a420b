/*
 * Starts one tween per call toward a position read at that moment; targets given as text are
 * looked up first.
 */
#include "game/core/edge.h"

#include <string>

namespace game {

void edge::Describe(engine::FieldVisitor& v) {
  v.Operation("Follow", engine::ArgKind::String, [&](const engine::OperationArgument& a) { FollowNamed(a.text); });
}

void edge::Follow(const engine::SceneObject& trans) {
  engine().tweens().Move(object(), trans.position(), kGlideSeconds);
}

void edge::FollowNamed(std::string_view pathOrName) {
  engine::World& world = engine().world();
  const engine::SceneObject* target = world.FindPath(pathOrName);
  // A path match wins over a name match; if neither exists, nothing moves.
  if (!target) target = world.Find(pathOrName);
  if (target) Follow(*target);
}

}  // namespace game
