/*
 * Puts one scene at a time into the engine and keeps what is needed to replay it. Each `Load`
 * queues an end-of-frame action that calls the matching `LoadNow` and logs its problems; each
 * `LoadNow` looks the scene up in the catalog and ends in `LoadScene`, the one place that clears,
 * builds and activates. `start_` and `recorder_` are set there together, and `Recording` later
 * joins them into one document.
 */
#include "engine/data/scene_manager.h"

#include "engine/core/log.h"
#include "engine/data/scene_builder.h"
#include "engine/data/scene_dumper.h"
#include "engine/engine.h"

namespace engine {
namespace {
// The manager an engine's scenes are loaded by.
struct EngineScenes {
  SceneManager* manager = nullptr;
};
}  // namespace

SceneManager::SceneManager(Engine& engine, const ComponentRegistry& registry, const DataCatalog& catalog)
    : engine_(engine), registry_(registry), catalog_(catalog) {
  current_ = this;
  engine.context().Get<EngineScenes>().manager = this;
}

SceneManager::~SceneManager() {
  // With two managers on one engine the newer holds both pointers, so destroying the older must
  // leave them alone; hence the comparison here and below.
  if (current_ == this) current_ = nullptr;
  EngineScenes& scenes = engine_.context().Get<EngineScenes>();
  if (scenes.manager == this) scenes.manager = nullptr;
}

SceneManager* SceneManager::Of(Engine& engine) {
  const EngineScenes* scenes = engine.context().Find<EngineScenes>();
  return scenes ? scenes->manager : nullptr;
}

void SceneManager::Load(int index) {
  engine_.AtEndOfFrame([this, index] { LogProblems(LoadNow(index)); });
}

void SceneManager::Load(std::string_view name) {
  // The name is copied, since the caller's text may be gone by the end of the frame.
  engine_.AtEndOfFrame([this, name = std::string(name)] { LogProblems(LoadNow(name)); });
}

void SceneManager::Load(SceneStart start) {
  engine_.AtEndOfFrame([this, start = std::move(start)] { LogProblems(LoadNow(start)); });
}

std::vector<DataProblem> SceneManager::LoadNow(int index) {
  const DataCatalog::Scene* scene = catalog_.SceneAt(index);
  return LoadScene(scene, "index " + std::to_string(index), SceneStart::Named(scene ? scene->name : std::string()));
}

std::vector<DataProblem> SceneManager::LoadNow(std::string_view name) {
  return LoadNow(SceneStart::Named(std::string(name)));
}

std::vector<DataProblem> SceneManager::LoadNow(const SceneStart& start) {
  return LoadScene(catalog_.SceneNamed(start.scene), "\"" + start.scene + "\"", start);
}

std::optional<Json> SceneManager::Recording() const {
  if (!recorder_) return std::nullopt;
  return Json{{"dataVersion", catalog_.Version()}, {"start", start_.ToJson()}, {"events", recorder_->events()}};
}

std::optional<WatchRequest> SceneManager::TakeWatchRequest() {
  std::optional<WatchRequest> request = std::move(watchRequest_);
  // Moving out of an optional leaves it engaged, so without this reset the next call would hand
  // out an emptied request.
  watchRequest_.reset();
  return request;
}

std::vector<DataProblem> SceneManager::LoadScene(const DataCatalog::Scene* scene, std::string_view asked, const SceneStart& start) {
  // The new objects' handles are set and read in this engine's world.
  engine_.MakeCurrent();
  // Clearing comes before the check for a missing scene, so a load of an unknown name also ends
  // with an empty scene and no recording.
  engine_.ClearScene();
  scene_ = nullptr;
  recorder_.reset();
  start_ = start;
  if (!scene) return {DataProblem{.message = "there is no scene " + std::string(asked)}};
  if (start.seed) engine_.Reseed(*start.seed);
  if (start.record) {
    start_.touchControls = engine_.touchControls();
    start_.settings.emplace();
    for (const auto& [key, value] : engine_.store().Entries())
      if (std::string_view(key).starts_with(Settings::kKeyPrefix)) (*start_.settings)[key] = value;
    engine_.input().ReleaseHeld();
    recorder_ = std::make_unique<InputRecorder>(engine_, InputRecorder::Begin::WithHeldState);
  }
  SceneBuilder builder(engine_.world(), registry_, catalog_, SceneBuilder::Target::Scene);
  builder.BuildScene(*scene);
  if (!builder.problems().empty()) {
    engine_.ClearScene();
    recorder_.reset();
    return builder.problems().items();
  }
  engine_.physics().matrix() = catalog_.layers().matrix();
  // Set before the roots are switched on, so that code run by `Activate` already gets the new
  // scene from `scene()`.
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
