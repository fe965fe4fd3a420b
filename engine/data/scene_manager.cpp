#include "engine/data/scene_manager.h"

#include "engine/core/log.h"
#include "engine/data/scene_builder.h"
#include "engine/data/scene_dumper.h"
#include "engine/engine.h"

namespace engine {

SceneManager::SceneManager(Engine& engine, const ComponentRegistry& registry, const DataCatalog& catalog)
    : engine_(engine), registry_(registry), catalog_(catalog) {
  current_ = this;
}

SceneManager::~SceneManager() {
  if (current_ == this) current_ = nullptr;
}

void SceneManager::Load(int index) {
  engine_.AtEndOfFrame([this, index] { LogProblems(LoadNow(index)); });
}

void SceneManager::Load(std::string_view name) {
  engine_.AtEndOfFrame([this, name = std::string(name)] { LogProblems(LoadNow(name)); });
}

std::vector<DataProblem> SceneManager::LoadNow(int index) {
  return LoadScene(catalog_.SceneAt(index), "index " + std::to_string(index));
}

std::vector<DataProblem> SceneManager::LoadNow(std::string_view name) {
  return LoadScene(catalog_.SceneNamed(name), "\"" + std::string(name) + "\"");
}

std::vector<DataProblem> SceneManager::LoadScene(const DataCatalog::Scene* scene, std::string_view asked) {
  engine_.ClearScene();
  scene_ = nullptr;
  if (!scene) return {DataProblem{.message = "there is no scene " + std::string(asked)}};
  SceneBuilder builder(engine_.world(), registry_, catalog_, SceneBuilder::Target::Scene);
  builder.BuildScene(*scene);
  if (!builder.problems().empty()) {
    engine_.ClearScene();
    return builder.problems().items();
  }
  engine_.physics().matrix() = catalog_.layers().matrix();
  scene_ = scene;
  builder.Activate();
  return {};
}

void SceneManager::LogProblems(const std::vector<DataProblem>& problems) {
  for (const DataProblem& problem : problems) Log::Write(problem.Format());
}

Json SceneManager::Dump() const {
  return SceneDumper::Dump(engine_, catalog_.layers().names(), scene_ ? scene_->name : std::string_view{},
                           scene_ ? scene_->index : -1);
}

}  // namespace engine
