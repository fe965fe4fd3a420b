#pragma once
// The shipped data loaded into an engine, for the bot's tests: the bot plays the real scenes.

#include <string_view>

#include "engine/data/component_registry.h"
#include "engine/data/data_catalog.h"
#include "engine/data/engine_components.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "game/game_registry.h"

namespace autoplay_test {

struct ShippedGame {
  explicit ShippedGame(std::uint64_t seed = 1) : engine(Options(seed)) {
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
  }
  static engine::EngineOptions Options(std::uint64_t seed) {
    engine::EngineOptions options;
    options.seed = seed;
    return options;
  }
  bool Load(std::string_view scene) { return scenes.LoadNow(scene).empty(); }

  engine::Engine engine;
  engine::ComponentRegistry registry;
  engine::DataCatalog catalog = engine::DataCatalog::ReadFolder(SHARDKEEP_DATA);
  engine::SceneManager scenes{engine, registry, catalog};
};

}  // namespace autoplay_test
