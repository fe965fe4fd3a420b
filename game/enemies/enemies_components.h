#pragma once
// Registers the enemies behaviours with the component registry, so that scene data can name them.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterEnemiesComponents(engine::ComponentRegistry& registry);

}  // namespace game
