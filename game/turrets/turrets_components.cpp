/*
 * Hands the turret behaviours to the registry by type. A new behaviour needs its include and its
 * own Register line here before scene data can name it.
 */
#include "game/turrets/turrets_components.h"

#include "engine/data/component_registry.h"
#include "game/turrets/engineer.h"
#include "game/turrets/level_up_banner.h"
#include "game/turrets/level_up_feed.h"
#include "game/turrets/multi_shot_turret.h"
#include "game/turrets/turret.h"
#include "game/turrets/turret_level_label.h"

namespace game {

void RegisterTurretsComponents(engine::ComponentRegistry& registry) {
  registry.Register<炮塔>();
  registry.Register<多发炮塔>();
  registry.Register<炮塔等级适应>();
  registry.Register<Engineer>();
  registry.Register<LevelUpBanner>();
  registry.Register<LevelUpFeed>();
}

}  // namespace game
