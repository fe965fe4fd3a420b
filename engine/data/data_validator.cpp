/*
 * Gathers problems by really building everything: the catalog's own come first, then those met
 * while a single SceneBuilder builds each scene and template in a world that is thrown away
 * afterwards. CheckFolder runs Check, then parses the .json files that IsCatalogFile turns down,
 * for syntax alone. World::Current() is swapped for the length of a Check, so code running
 * meanwhile sees the scratch world.
 */
#include "engine/data/data_validator.h"

#include <algorithm>
#include <memory>

#include "engine/data/scene_builder.h"
#include "engine/data/scene_path_check.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Builds into a world of its own; handles resolve against it meanwhile.
class ScratchWorld {
 public:
  ScratchWorld() : previous_(World::Current()), world_(std::make_unique<World>()) { World::SetCurrent(world_.get()); }
  ScratchWorld(const ScratchWorld&) = delete;
  ScratchWorld& operator=(const ScratchWorld&) = delete;
  // The world goes first, while it is still the current one, so that handles used during its
  // teardown don't resolve against the previous world.
  ~ScratchWorld() {
    world_.reset();
    World::SetCurrent(previous_);
  }
  World& world() { return *world_; }

 private:
  World* previous_;
  std::unique_ptr<World> world_;
};

// Scenes count only directly in their folder, templates at any depth. For data/sounds/a.json the
// path relative to data/templates is ../sounds/a.json, whose first part ".." marks it as outside.
bool IsCatalogFile(const fs::path& folder, const fs::path& file) {
  fs::path parent = file.parent_path();
  fs::path inTemplates = file.lexically_relative(folder / "templates");
  bool template_ = !inTemplates.empty() && *inTemplates.begin() != "..";
  return parent == folder / "scenes" || template_ || file == folder / "layers.json";
}
}  // namespace

std::vector<DataProblem> DataValidator::Check(const DataCatalog& catalog, const ComponentRegistry& registry,
                                              const AssetNames* assets) {
  ProblemList problems;
  problems.Append(catalog.problems().items());
  ScratchWorld scratch;
  SceneBuilder builder(scratch.world(), registry, catalog, SceneBuilder::Target::Detached);
  builder.CheckNeeds(assets);
  // Kept apart so that the scenes' path problems follow all of the builder's own in the result.
  ProblemList scenePaths;
  for (const DataCatalog::Scene& scene : catalog.scenes())
    ScenePathCheck(builder, scene.name, builder.BuildScene(scene)).Run(scenePaths);
  for (const std::string& name : catalog.TemplateNames()) builder.BuildTemplate(name);
  problems.Append(builder.problems().items());
  problems.Append(scenePaths.items());
  return problems.items();
}

std::vector<DataProblem> DataValidator::CheckFolder(const fs::path& folder, const DataCatalog& catalog,
                                                    const ComponentRegistry& registry, const AssetNames* assets) {
  ProblemList problems;
  problems.Append(Check(catalog, registry, assets));
  std::error_code error;
  std::vector<fs::path> others;
  for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::recursive_directory_iterator();
       it.increment(error))
    if (it->is_regular_file(error) && it->path().extension() == ".json" && !IsCatalogFile(folder, it->path()))
      others.push_back(it->path());
  // Directory iteration has no fixed order; sorting keeps the order of the problems stable between
  // runs.
  std::sort(others.begin(), others.end());
  for (const fs::path& file : others) {
    std::string text;
    if (!DataCatalog::ReadFile(file, text, problems)) continue;
    auto name = file.u8string();
    JsonDocument document(std::string(name.begin(), name.end()), text);
    if (!document.ok()) problems.Add(*document.error());
  }
  return problems.items();
}

}  // namespace engine
