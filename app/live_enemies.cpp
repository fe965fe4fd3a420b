/*
 * Walks the scene tree down from each root and counts the tagged objects that still have health,
 * skipping inactive branches whole.
 */
#include "app/live_enemies.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/enemies/afflicted.h"
#include "game/enemies/enemy_tags.h"

namespace app {
namespace {

int CountUnder(const engine::SceneObject& object) {
  if (!object.activeSelf()) return 0;
  // The search ends at a tagged object: its children are not visited, and one without an Afflicted
  // component counts as zero.
  if (object.CompareTag(game::kEnemyTag) || object.CompareTag(game::kBossTag)) {
    const auto* afflicted = object.GetComponent<game::Afflicted>();
    return afflicted && !afflicted->dying() && afflicted->health > 0 ? 1 : 0;
  }
  int count = 0;
  for (const engine::SceneObject* child : object.children()) count += CountUnder(*child);
  return count;
}

}  // namespace

int LiveEnemies::Count(const engine::World& world) {
  int count = 0;
  for (const engine::SceneObject* root : world.roots()) count += CountUnder(*root);
  return count;
}

}  // namespace app
