/*
 * Hold runs the whole thing and can be called from the first frame on, since it returns early
 * until the scene is ready. TakeOverSpawners walks the object tree for spawners, keeps their
 * enemies as templates and switches the spawners off. Each slot of members_ then either keeps its
 * living enemy or gets a new one from the pool at a random edge. The held values are written again
 * on every call, so damage between two calls does not add up.
 */
#include "app/held_crowd.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"
#include "game/core/object_pool.h"
#include "game/enemies/enemy.h"
#include "game/enemies/enemy_spawner.h"
#include "game/progression/crystal_base.h"

namespace app {
namespace {

void CollectSpawners(engine::SceneObject& object, std::vector<game::生成敌人*>& out) {
  for (const auto& component : object.components())
    if (auto* spawner = dynamic_cast<game::生成敌人*>(component.get())) out.push_back(spawner);
  for (engine::SceneObject* child : object.children()) CollectSpawners(*child, out);
}

}  // namespace

bool HeldCrowd::TakeOverSpawners(engine::World& world) {
  // One dead handle is enough to collect afresh, since a member copied from it would need an enemy
  // that is gone.
  if (!templates_.empty() && std::all_of(templates_.begin(), templates_.end(), [](const engine::TemplateRef& t) { return bool(t); }))
    return true;
  std::vector<game::生成敌人*> spawners;
  for (engine::SceneObject* root : world.roots()) CollectSpawners(*root, spawners);
  templates_.clear();
  for (game::生成敌人* spawner : spawners) {
    // Formations are left out: the crowd counts single enemies.
    if (spawner->enemy && spawner->enemy->GetComponent<game::Enemy>()) templates_.push_back(spawner->enemy);
    spawner->SetEnabled(false);
  }
  return !templates_.empty();
}

void HeldCrowd::Hold(engine::Engine& engine) {
  game::ObjectPool* pool = game::ObjectPool::Instance();
  engine::Camera* camera = engine::Camera::main(engine.world());
  game::炮塔槽* crystal = game::炮塔槽::Instance();
  // TakeOverSpawners comes last because it disables spawners: without a pool, camera or crystal
  // they keep running.
  if (!pool || !camera || !crystal || !TakeOverSpawners(engine.world())) return;
  crystal->health = kHeld;
  crystal->demandEXP = kHeld;
  for (std::size_t i = 0; i < members_.size(); ++i) {
    engine::ObjectRef& member = members_[i];
    game::Enemy* enemy = member && member->activeSelf() ? member->GetComponent<game::Enemy>() : nullptr;
    if (!enemy) {
      // With 3 templates, slots 0 to 4 copy templates 0, 1, 2, 0, 1.
      engine::SceneObject& fresh = pool->GetObject(*templates_[i % templates_.size()]);
      fresh.SetPosition(EdgePlace(camera->orthographicSize));
      member = fresh.ref();
      enemy = fresh.GetComponent<game::Enemy>();
    }
    // A dying enemy keeps its health, and its slot is refilled once it is inactive or gone.
    if (enemy && !enemy->dying()) enemy->health = kHeld;
  }
}

engine::Vec3 HeldCrowd::EdgePlace(float orthographicSize) {
  const int side = std::uniform_int_distribution<int>(0, 3)(random_);
  const engine::Vec3 edge = game::生成敌人::EdgePoint(side, orthographicSize);
  const float along = std::uniform_real_distribution<float>(-1, 1)(random_);
  // Sides 0 and 1 vary along y, 2 and 3 along x.
  if (side < 2) return edge + engine::Vec3{0, along * game::生成敌人::kSideOffsetMax, 0};
  return edge + engine::Vec3{along * game::生成敌人::kTopOffsetMax, 0, 0};
}

}  // namespace app
