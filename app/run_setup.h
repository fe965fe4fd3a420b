#pragma once
// What every kind of run sets up the same way: the engine's options from the command line, and
// the start scene (--scene, or the scene with the lowest index).

#include <filesystem>

#include <optional>
#include <string_view>

#include "app/input_script.h"
#include "app/run_options.h"
#include "engine/engine.h"

namespace engine {
class DataCatalog;
class SceneManager;
}  // namespace engine

namespace app {

class RunSetup {
 public:
  // The store lives in --save-dir, else in `defaultSaveFolder` (empty: in memory only); a
  // --replay only reads it.
  // --seed, else the default seed.
  static std::uint64_t SeedOf(const RunOptions& options);
  // The seed a replayed recording was played with, else SeedOf(options).
  static std::uint64_t SeedOf(const RunOptions& options, const std::optional<InputScript>& script);
  // The game scene's start that --heat and --endless ask for.
  static engine::SceneStart HeatStart(const RunOptions& options);
  static bool AsksForHeat(const RunOptions& options) { return options.heat || options.endless; }
  static engine::EngineOptions EngineOptionsFor(const RunOptions& options, const std::filesystem::path& defaultSaveFolder,
                                                const std::optional<InputScript>& script = std::nullopt);
  // The script of --input or --replay (nothing when neither is given); false after printing why
  // the file can't be used.
  // Reads --input or --replay; a recording made with other data than `catalog`, or with another
  // seed than --seed gives, is refused.
  static bool ReadScript(const RunOptions& options, const engine::DataCatalog& catalog, std::optional<InputScript>& script);
  // Reads the player's settings (reporting any bad one), then loads the start scene now — the
  // start a replayed recording carries, else --scene, else the first — and marks a --replay as
  // replaying, in a scratch store: the replayed run pays no gold, buys nothing and changes no
  // setting of the save folder. False after printing its problems.
  static bool LoadStartScene(engine::SceneManager& scenes, const RunOptions& options, const engine::DataCatalog& catalog,
                             const std::optional<InputScript>& script = std::nullopt);
  // --forge: the loaded scene's Forge with the ranks of `ranksText`, in a scratch store. False after
  // saying why (a text the Forge does not fit, a scene without a Forge).
  static bool PlayWithForge(engine::Engine& engine, std::string_view ranksText);
  // A headless run that would write the save folder refuses it while another Shardkeep writes
  // it (a --replay writes nothing and may share it); false after printing why.
  static bool SaveFolderFree(const std::filesystem::path& folder, const RunOptions& options);
};

}  // namespace app
