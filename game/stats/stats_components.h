#pragma once
// Registers the run statistics and their pages with the component registry.

namespace engine {
class ComponentRegistry;
}

namespace game {

void RegisterStatsComponents(engine::ComponentRegistry& registry);

}  // namespace game
