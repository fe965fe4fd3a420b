#include "game/enemies/enemies_components.h"

#include "engine/data/component_registry.h"
#include "game/enemies/damage_number.h"
#include "game/enemies/experience_orb.h"

namespace game {

void RegisterEnemiesComponents(engine::ComponentRegistry& registry) {
  registry.Register<experience>();
  registry.Register<伤害数字>();
}

}  // namespace game
