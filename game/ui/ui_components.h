#pragma once
// Registers the ui behaviours with the component registry, so that scene data can name them.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterUiComponents(engine::ComponentRegistry& registry);

}  // namespace game
