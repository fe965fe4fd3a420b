/*
 * Hands the player and weapon behaviours to the component registry, one call per type; a behaviour
 * added to this group needs its own Register line and its header included above.
 */
#include "game/player/player_components.h"

#include "engine/data/component_registry.h"
#include "game/player/black_hole.h"
#include "game/player/bullet.h"
#include "game/player/aim_assist.h"
#include "game/player/gun.h"
#include "game/player/halo.h"
#include "game/player/player.h"
#include "game/player/reload_bar.h"

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry) {
  registry.Register<子弹>();
  registry.Register<Gun>();
  registry.Register<AimAssist>();
  registry.Register<Player>();
  registry.Register<装弹条>();
  registry.Register<光环>();
  registry.Register<黑洞>();
}

}  // namespace game
