#pragma once
// Loads scenes from the data catalog into the running engine. A load replaces the current scene
// (the time scale and the key-value store survive): the scene is emptied, the new one built
// with the templates it needs, its references resolved, the layer table applied, and only then
// are its roots switched on, in hierarchy order. Loads asked for by the game run at the end of
// the frame; the game also asks here to quit, and the frontend's loop reads it.
//
// A load may carry a start (SceneStart): arguments the scene reads, a fresh seed, and a recording
// of the input from the load on. The game asks here, too, to watch a recording (a replay): the
// executable that runs the loop takes the request, plays the recording from its start with the
// player's input kept away, and marks the manager as replaying meanwhile, so that nothing the
// replayed run does counts as the player's (no history, no best attempt).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/data_catalog.h"
#include "engine/data/data_problem.h"
#include "engine/data/json_document.h"
#include "engine/data/scene_start.h"
#include "engine/input/input_recorder.h"

namespace engine {

class ComponentRegistry;
class Engine;

// A recording the game asks to watch, and what the watch calls it ("Watching the best run").
struct WatchRequest {
  Json recording;
  std::string title;
};

class SceneManager {
 public:
  SceneManager(Engine& engine, const ComponentRegistry& registry, const DataCatalog& catalog);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  // The manager made last, for the app; null when there is none.
  static SceneManager* Current() { return current_; }
  // The manager of `engine`'s scenes (kept in its context); null when there is none.
  static SceneManager* Of(Engine& engine);

  // At the end of the current frame. A scene that can't be loaded leaves the scene empty and
  // logs why.
  void Load(int index);
  void Load(std::string_view name);
  void Load(SceneStart start);
  // At once. On problems the scene is left empty and the problems are returned.
  std::vector<DataProblem> LoadNow(int index);
  std::vector<DataProblem> LoadNow(std::string_view name);
  // With a seed, both random streams are seeded before anything is built; with `record`, the
  // input is released and recorded from here on.
  std::vector<DataProblem> LoadNow(const SceneStart& start);

  // How the current scene was started (its name alone, for a plain load).
  const SceneStart& start() const { return start_; }
  // The input recorded since the current scene's load ({"dataVersion", "start", "events"}, the
  // format of an input script); null when its start did not ask for a recording.
  std::optional<Json> Recording() const;

  // The game asks to watch a recording; the loop's owner takes the request.
  void RequestWatch(WatchRequest request) { watchRequest_ = std::move(request); }
  std::optional<WatchRequest> TakeWatchRequest();
  // The scene plays a recording back: the input is not the player's.
  bool replaying() const { return replaying_; }
  void SetReplaying(bool replaying) { replaying_ = replaying; }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // The scene loaded last; null before the first load or after a failed one.
  const DataCatalog::Scene* scene() const { return scene_; }
  const DataCatalog& catalog() const { return catalog_; }
  Engine& engine() const { return engine_; }
  // The live state (SceneDumper) with the current scene's name and index.
  Json Dump() const;

 private:
  std::vector<DataProblem> LoadScene(const DataCatalog::Scene* scene, std::string_view asked, const SceneStart& start);
  static void LogProblems(const std::vector<DataProblem>& problems);

  static inline SceneManager* current_ = nullptr;

  Engine& engine_;
  const ComponentRegistry& registry_;
  const DataCatalog& catalog_;
  const DataCatalog::Scene* scene_ = nullptr;
  bool quitRequested_ = false;
  SceneStart start_;
  std::unique_ptr<InputRecorder> recorder_;
  std::optional<WatchRequest> watchRequest_;
  bool replaying_ = false;
};

}  // namespace engine
