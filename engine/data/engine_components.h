#pragma once
// Registers the engine's own component types with the registry, so that scene data can name them.

namespace engine {

class ComponentRegistry;

void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
