#pragma once
// Loads scenes from the data catalog into the running engine. A load replaces the current scene
// (the time scale and the key-value store survive): the scene is emptied, the new one built
// with the templates it needs, its references resolved, the layer table applied, and only then
// are its roots switched on, in hierarchy order. Loads asked for by the game run at the end of
// the frame; the game also asks here to quit, and the frontend's loop reads it.

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/data_catalog.h"
#include "engine/data/data_problem.h"
#include "engine/data/json_document.h"

namespace engine {

class ComponentRegistry;
class Engine;

class SceneManager {
 public:
  SceneManager(Engine& engine, const ComponentRegistry& registry, const DataCatalog& catalog);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  // The manager of the running game; null when there is none.
  static SceneManager* Current() { return current_; }

  // At the end of the current frame. A scene that can't be loaded leaves the scene empty and
  // logs why.
  void Load(int index);
  void Load(std::string_view name);
  // At once. On problems the scene is left empty and the problems are returned.
  std::vector<DataProblem> LoadNow(int index);
  std::vector<DataProblem> LoadNow(std::string_view name);

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // The scene loaded last; null before the first load or after a failed one.
  const DataCatalog::Scene* scene() const { return scene_; }
  const DataCatalog& catalog() const { return catalog_; }
  // The live state (SceneDumper) with the current scene's name and index.
  Json Dump() const;

 private:
  std::vector<DataProblem> LoadScene(const DataCatalog::Scene* scene, std::string_view asked);
  static void LogProblems(const std::vector<DataProblem>& problems);

  static inline SceneManager* current_ = nullptr;

  Engine& engine_;
  const ComponentRegistry& registry_;
  const DataCatalog& catalog_;
  const DataCatalog::Scene* scene_ = nullptr;
  bool quitRequested_ = false;
};

}  // namespace engine
