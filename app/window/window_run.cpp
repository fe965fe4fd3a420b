#include <iostream>

#include "app/data_location.h"
#include "app/exit_code.h"
#include "app/run_window.h"
#include "engine/core/key_value_store.h"
#include "engine/data/data_catalog.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "frontend/sdl/frontend.h"

namespace app {
namespace {
constexpr std::uint64_t kDefaultSeed = 1;
// Screenshots are taken at the window's default size.
constexpr engine::Vec2 kScreenshotSize{1280, 720};
}  // namespace

int RunWindow(const RunOptions& options, const engine::DataCatalog& catalog, const engine::ComponentRegistry& registry) {
  if (!frontend::DisplayNamed()) return kExitUsage;
  std::filesystem::path data = DataLocation::Find(options.dataDir);
  engine::EngineOptions engineOptions;
  engineOptions.seed = options.seed.value_or(kDefaultSeed);
  engineOptions.saveFolder = options.saveDir.value_or(engine::KeyValueStore::DefaultFolder());
  engineOptions.audio = frontend::OpenAudio(data);
  engineOptions.touchControls = options.touch;
  engine::Engine engine(std::move(engineOptions));
  engine::SceneManager scenes(engine, registry, catalog);

  int firstIndex = catalog.scenes().empty() ? 0 : catalog.scenes().front().index;
  auto problems = options.scene ? scenes.LoadNow(*options.scene) : scenes.LoadNow(firstIndex);
  if (!problems.empty()) {
    for (const auto& problem : problems) std::cerr << problem.Format() << '\n';
    return kExitFailed;
  }

  frontend::WindowOptions window;
  window.dataDir = data;
  window.touch = options.touch;
  return frontend::RunWindow(engine, window, [&] { return !scenes.quitRequested(); });
}

bool TakeScreenshot(engine::Engine& engine, const std::filesystem::path& dataDir, const std::filesystem::path& png,
                    std::string& error) {
  return frontend::RenderScreenshot(engine, dataDir, png, kScreenshotSize, error);
}

}  // namespace app
