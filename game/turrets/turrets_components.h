#pragma once
// Registers the turret behaviours with the component registry, so that scene data can name them.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterTurretsComponents(engine::ComponentRegistry& registry);

}  // namespace game
