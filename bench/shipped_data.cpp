/*
 * Puts the engine's and the game's components into one registry, reads the data folder into a
 * catalog, and turns a failed scene load into a skipped benchmark.
 */
#include "bench/shipped_data.h"

#include <string>

#include "engine/data/engine_components.h"
#include "game/game_registry.h"

namespace bench {

namespace {
engine::ComponentRegistry AllComponents() {
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  game::RegisterGameComponents(registry);
  return registry;
}
}  // namespace

ShippedData::ShippedData() : registry_(AllComponents()), catalog_(engine::DataCatalog::ReadFolder(SHARDKEEP_DATA_DIR)) {}

bool ShippedData::LoadOrSkip(engine::SceneManager& scenes, std::string_view scene, benchmark::State& state) {
  // An empty result means the scene loaded; on false the caller has to return without stepping.
  if (scenes.LoadNow(scene).empty()) return true;
  const std::string reason = "the " + std::string(scene) + " scene does not load";
  state.SkipWithError(reason.c_str());
  return false;
}

}  // namespace bench
