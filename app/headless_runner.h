#pragma once
// A run without a window: the start scene for a fixed number of frames of 1/60 s, scripted
// input applied as its times come, then the dump and the report if asked for. The store lives
// in memory unless --save-dir names a folder, so that a run never depends on the player's
// progress.

#include <cstdint>
#include <filesystem>
#include <string>

#include "app/run_options.h"
#include "engine/data/json_document.h"

namespace engine {
class ComponentRegistry;
class DataCatalog;
}  // namespace engine

namespace app {

class HeadlessRunner {
 public:
  HeadlessRunner(const RunOptions& options, const engine::DataCatalog& catalog,
                 const engine::ComponentRegistry& registry);

  // Returns the exit code; messages go to standard error.
  int Run();

 private:
  std::int64_t FrameCount() const;

  const RunOptions& options_;
  const engine::DataCatalog& catalog_;
  const engine::ComponentRegistry& registry_;
};

}  // namespace app
