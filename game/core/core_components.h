#pragma once
// Registers the core behaviours with the component registry, so that scene data can name them.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterCoreComponents(engine::ComponentRegistry& registry);

}  // namespace game
