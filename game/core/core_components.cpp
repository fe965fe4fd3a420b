/*
 * Enters the core behaviours into the registry that scene loading and checking consult. It has to
 * run before any scene data naming them is checked or loaded, and a new core behaviour needs its
 * own line here.
 */
#include "game/core/core_components.h"

#include "engine/data/component_registry.h"
#include "game/core/arena_bounds.h"
#include "game/core/attack_sense.h"
#include "game/core/auto_destroy.h"
#include "game/core/edge.h"
#include "game/core/follow.h"
#include "game/core/hide.h"
#include "game/core/mouse_cursor.h"
#include "game/core/mouse_show.h"
#include "game/core/object_pool.h"

namespace game {

void RegisterCoreComponents(engine::ComponentRegistry& registry) {
  registry.Register<ObjectPool>();
  registry.Register<ArenaBounds>();
  registry.Register<AttackSense>();
  registry.Register<Follow>();
  registry.Register<edge>();
  registry.Register<自动销毁>();
  registry.Register<Hide>();
  registry.Register<Mouse>();
  registry.Register<MouseShow>();
}

}  // namespace game
