/*
 * Passes one registry through the registration function of each game area in turn. A behaviour
 * added to an existing area belongs in that area's own function; only a new area needs another
 * call here, or scene data cannot name its behaviours.
 */
#include "game/game_registry.h"

#include "engine/data/component_registry.h"
#include "game/core/core_components.h"
#include "game/enemies/enemies_components.h"
#include "game/events/events_components.h"
#include "game/player/player_components.h"
#include "game/progression/progression_components.h"
#include "game/stats/stats_components.h"
#include "game/turrets/turrets_components.h"
#include "game/ui/ui_components.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  RegisterCoreComponents(registry);
  RegisterEnemiesComponents(registry);
  RegisterEventsComponents(registry);
  RegisterPlayerComponents(registry);
  RegisterProgressionComponents(registry);
  RegisterStatsComponents(registry);
  RegisterTurretsComponents(registry);
  RegisterUiComponents(registry);
}

}  // namespace game
