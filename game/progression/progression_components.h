#pragma once
// Registers the progression behaviours with the component registry, so that scene data can name them.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterProgressionComponents(engine::ComponentRegistry& registry);

}  // namespace game
