#pragma once
// --soak[=RUNS]: whole runs played back to back in one process by a driver (soak::SoakDriver),
// the scene loaded again between them as Play again and Menu do. After each run: the object
// pool accounts for every copy, the gold in the store is what the runs paid in (the store opened
// again from its folder agrees), the scene loaded again holds as many objects as the first time,
// and the resident memory is measured; at the end, no run may have left more than a few percent
// over the most that an earlier run at least as long left. Prints a line per run and a summary; exits 1 on the first failed check.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/run_options.h"

namespace engine {
class ComponentRegistry;
class DataCatalog;
class Engine;
class SceneManager;
}  // namespace engine

namespace soak {
class SoakDriver;
}

namespace app {

class SoakRun {
 public:
  static constexpr int kDefaultRuns = 20;
  // A run still going after this many frames (20 minutes of play) is cut short, unpaid.
  static constexpr std::int64_t kDefaultRunFrames = 20 * 60 * 60;
  // Resident memory after a run may exceed what an earlier, longer run left by this share.
  static constexpr double kMemoryTolerance = 0.05;

  SoakRun(const RunOptions& options, const engine::DataCatalog& catalog, const engine::ComponentRegistry& registry);
  ~SoakRun();

  // Returns the exit code.
  int Run();

 private:
  struct RunResult {
    std::int64_t frames = 0;
    bool ended = false;
    float survived = 0;
    std::int32_t kills = 0, level = 0;
    std::int32_t award = 0;
    std::uint64_t residentBytes = 0;
  };

  std::int64_t RunFrames() const;
  bool PlayRun(int index, RunResult& result);
  // The checks after a run; false after printing what failed.
  bool CheckAfterRun(int index, const RunResult& result);
  bool Reload(int index);
  bool CheckMemory() const;
  bool MemoryMeasured() const;
  std::string ResidentSummary(const RunResult& run) const;
  bool Fail(int index, const std::string& problem) const;

  const RunOptions& options_;
  const engine::DataCatalog& catalog_;
  const engine::ComponentRegistry& registry_;
  std::filesystem::path saveFolder_;
  bool ownsSaveFolder_ = false;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<engine::SceneManager> scenes_;
  std::unique_ptr<soak::SoakDriver> driver_;
  std::int32_t goldAtStart_ = 0;
  std::int64_t awarded_ = 0;
  std::size_t objectsAfterLoad_ = 0;
  std::vector<RunResult> results_;
  std::string poolSummary_;
};

}  // namespace app
