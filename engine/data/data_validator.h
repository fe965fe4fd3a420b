#pragma once
// Checks the game's data without running any of it: every file's own problems, then every
// scene and every template built outside any running scene (its objects kept like templates,
// so that nothing joins the engine's systems and no hook runs), with what the code declares it
// needs from them.

#include <filesystem>
#include <vector>

#include "engine/data/data_catalog.h"
#include "engine/data/data_problem.h"

namespace engine {

class AssetNames;
class ComponentRegistry;

class DataValidator {
 public:
  // Every problem of the catalog's scenes, templates and layer table, each once, and of what the
  // components declare that they need (NeedsChecker; per scene, the paths they look up). Sprite
  // and sound names are checked against `assets` when given.
  static std::vector<DataProblem> Check(const DataCatalog& catalog, const ComponentRegistry& registry,
                                        const AssetNames* assets = nullptr);
  // Check for a data folder read into `catalog`, plus the JSON syntax of every other .json file
  // under it (sprite and sound recipes).
  static std::vector<DataProblem> CheckFolder(const std::filesystem::path& folder, const DataCatalog& catalog,
                                              const ComponentRegistry& registry, const AssetNames* assets = nullptr);
};

}  // namespace engine
