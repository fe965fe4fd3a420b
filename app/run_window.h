#pragma once
// The window frontend's entry points, implemented by the library target `shardkeep_window`
// (app/window/, on frontend/sdl/). When that target exists, app/CMakeLists.txt links it and
// defines SHARDKEEP_WITH_WINDOW.

#include <filesystem>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "app/game_names.h"
#include "app/run_options.h"

namespace engine {
class AssetNames;
class ComponentRegistry;
class DataCatalog;
class Engine;
}  // namespace engine

namespace app {

// Called before every step of the window's engine, to push input of its own (the autoplay bot).
using StepDriver = std::function<void(engine::Engine&)>;
// How many enemies are alive, for the window's frame log (--frame-log).
using CrowdCounter = std::function<int(engine::Engine&)>;

// A run without --headless, after the data has been checked: opens the window on the start
// scene and runs until the player quits. Returns the exit code.
int RunWindow(const RunOptions& options, const engine::DataCatalog& catalog, const engine::ComponentRegistry& registry,
              const GameNames& names, const StepDriver& driver = {}, const CrowdCounter& crowd = {});

// The problems of the frontend's sprite and sound recipes in `dataDir`, each naming its file;
// `names` receives the names the recipes define.
std::vector<std::string> CheckRecipes(const std::filesystem::path& dataDir, engine::AssetNames& names);

// Draws the engine's current state into a PNG, without a display. False with `error` set when
// it fails.
// `size` in pixels, the window's default without it; `layoutFaults` as frontend::RenderScreenshot.
bool TakeScreenshot(engine::Engine& engine, const std::filesystem::path& dataDir, const std::filesystem::path& png,
                    const std::optional<std::pair<int, int>>& size, std::string& error,
                    std::vector<std::string>* layoutFaults);

}  // namespace app
