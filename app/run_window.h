#pragma once
// The window frontend's entry point, implemented by the library target `shardkeep_window`
// (frontend/sdl/). When that target exists, app/CMakeLists.txt links it and defines
// SHARDKEEP_WITH_WINDOW, and shardkeep calls this for a run without --headless, after the data
// has been checked: it opens the window on the start scene and runs until the player quits.
// Returns the exit code.

#include "app/run_options.h"

namespace engine {
class ComponentRegistry;
class DataCatalog;
}  // namespace engine

namespace app {

int RunWindow(const RunOptions& options, const engine::DataCatalog& catalog, const engine::ComponentRegistry& registry);

}  // namespace app
