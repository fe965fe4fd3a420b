#pragma once
// The window frontend's entry point, implemented by frontend/sdl/ once it is built and linked
// (app/CMakeLists.txt defines SHARDKEEP_WITH_WINDOW then): opens the window on the start scene
// and runs the game until the player quits. Returns the exit code.

#include "app/run_options.h"

namespace engine {
class ComponentRegistry;
class DataCatalog;
}  // namespace engine

namespace app {

int RunWindow(const RunOptions& options, const engine::DataCatalog& catalog, const engine::ComponentRegistry& registry);

}  // namespace app
