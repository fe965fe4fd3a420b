#pragma once
// Registers the timed events' behaviours with the component registry, so that scene data can name
// them.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterEventsComponents(engine::ComponentRegistry& registry);

}  // namespace game
