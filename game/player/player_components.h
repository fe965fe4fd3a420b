#pragma once
// Registers the player and weapon behaviours with the component registry.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterPlayerComponents(engine::ComponentRegistry& registry);

}  // namespace game
