#pragma once
// The shipped game data with every component type registered: what the benchmarks of the game's
// own scenes run on.

#include <benchmark/benchmark.h>

#include <string_view>

#include "engine/data/component_registry.h"
#include "engine/data/data_catalog.h"
#include "engine/data/scene_manager.h"

namespace bench {

class ShippedData {
 public:
  ShippedData();

  const engine::ComponentRegistry& registry() const { return registry_; }
  engine::DataCatalog& catalog() { return catalog_; }

  // Loads `scene` at once; when it does not load, the benchmark is skipped with the reason.
  static bool LoadOrSkip(engine::SceneManager& scenes, std::string_view scene, benchmark::State& state);

 private:
  engine::ComponentRegistry registry_;
  engine::DataCatalog catalog_;
};

}  // namespace bench
