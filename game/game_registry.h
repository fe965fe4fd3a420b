#pragma once
// Registers every game behaviour with the component registry, so that scene data can name them.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterGameComponents(engine::ComponentRegistry& registry);

}  // namespace game
