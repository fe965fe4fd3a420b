/*
 * Walks the scene tree down from each root, counting the active enemies and, among them, those
 * whose position lies in the view rectangle.
 */
#include "game/stats/field_census.h"

#include <cmath>

#include "engine/scene/world.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_tags.h"

namespace game {

namespace {

void Count(const engine::SceneObject& object, engine::Vec2 centre, engine::Vec2 halfView, FieldCensus& census) {
  // Ends the walk for the whole branch, since nothing below an inactive object is active in the
  // hierarchy.
  if (!object.activeInHierarchy()) return;
  if (object.CompareTag(kEnemyTag) && object.GetComponent<Enemy>()) {
    ++census.enemiesAlive;
    const engine::Vec3 at = object.position();
    // The edges count as inside: with the centre at x 10 and a half width of 8, an enemy at 18 is
    // on screen and one at 18.5 is not.
    if (std::abs(at.x - centre.x) <= halfView.x && std::abs(at.y - centre.y) <= halfView.y) ++census.enemiesOnScreen;
  }
  for (const engine::SceneObject* child : object.children()) Count(*child, centre, halfView, census);
}
}  // namespace

FieldCensus FieldCensus::Take(const engine::World& world, engine::Vec2 viewCentre, engine::Vec2 halfView) {
  FieldCensus census;
  for (const engine::SceneObject* root : world.roots()) Count(*root, viewCentre, halfView, census);
  return census;
}

}  // namespace game
