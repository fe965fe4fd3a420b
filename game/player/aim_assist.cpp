/*
 * Bends an aim direction towards the nearest tagged target inside a cone. Assisted walks the whole
 * scene tree from its roots through NearestInCone, then rotates the aim by a share of the angle to
 * the target found. Nothing is remembered between calls.
 */
#include "game/player/aim_assist.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string_view>

#include "engine/engine.h"
#include "engine/ui/joystick.h"
#include "game/enemies/enemy_tags.h"

namespace game {
namespace {
constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
}  // namespace

void AimAssist::Describe(engine::FieldVisitor& v) {
  v.Field("coneDegrees", coneDegrees, engine::NumberRange{0, 90});
  v.Field("range", range, engine::NumberRange{0, 1000});
  v.Field("pull", pull, engine::NumberRange{0, 1});
  v.NeedsComponent<engine::Joystick>();
}

bool AimAssist::NearestInCone(const engine::SceneObject& object, engine::Vec2 from, engine::Vec2 aim, float cosCone,
                              engine::Vec2& best, float& bestDistance) const {
  // An inactive object ends the search of its whole branch.
  if (!object.activeInHierarchy()) return false;
  bool found = false;
  if (object.CompareTag(kEnemyTag) || object.CompareTag(kBossTag)) {
    const engine::Vec2 to = object.position().xy() - from;
    const float distance = to.Length();
    // With `aim` of unit length, the dot product over the distance is the cosine of the angle
    // between them, and a larger cosine means a smaller angle. The lower limit on distance keeps
    // the division away from zero.
    if (distance > 1e-4f && distance <= range && distance < bestDistance && (to.x * aim.x + to.y * aim.y) / distance >= cosCone) {
      best = object.position().xy();
      bestDistance = distance;
      found = true;
    }
  }
  for (const engine::SceneObject* child : object.children()) found |= NearestInCone(*child, from, aim, cosCone, best, bestDistance);
  return found;
}

engine::Vec2 AimAssist::Assisted(engine::Vec2 from, engine::Vec2 aim) const {
  const float cosCone = std::cos(coneDegrees * kRadiansPerDegree);
  engine::Vec2 target;
  // Starting at `range` with a strict comparison, the search leaves out a target exactly that far
  // away.
  float nearest = range;
  bool found = false;
  for (const engine::SceneObject* root : object().world().roots()) found |= NearestInCone(*root, from, aim, cosCone, target, nearest);
  if (!found) return aim;
  const engine::Vec2 to = (target - from).Normalized();
  // The signed angle from aim to target, counter-clockwise positive, scaled by `pull`: a target 10
  // degrees off with a pull of 0.6 turns the aim by 6.
  const float turn = std::atan2(aim.x * to.y - aim.y * to.x, aim.x * to.x + aim.y * to.y) * pull;
  const float c = std::cos(turn), s = std::sin(turn);
  // A plain rotation, so the aim keeps its length.
  return {aim.x * c - aim.y * s, aim.x * s + aim.y * c};
}

}  // namespace game
