#include "game/game_registry.h"

#include "engine/data/component_registry.h"

namespace game {

void RegisterGameComponents(engine::ComponentRegistry&) {}

}  // namespace game
