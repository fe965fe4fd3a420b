#include "game/progression/progression_components.h"

#include "engine/data/component_registry.h"
#include "game/progression/crystal_base.h"
#include "game/progression/survival_timer.h"

namespace game {

void RegisterProgressionComponents(engine::ComponentRegistry& registry) {
  registry.Register<炮塔槽>();
  registry.Register<计时器>();
}

}  // namespace game
