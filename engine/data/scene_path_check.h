#pragma once
// Checks, for one scene, the paths that the code looks up in it: every component of the scene,
// and of every template the scene reaches (directly or through other templates: pooled
// bullets, effects, panels…), may declare paths that the scene must hold, with a component of
// a given type on the object. A missing one is reported where the component that looks it up
// is written, naming the scene.

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/data/problem_list.h"

namespace engine {

class SceneBuilder;
class SceneObject;

class ScenePathCheck {
 public:
  ScenePathCheck(const SceneBuilder& builder, std::string sceneName, std::vector<SceneObject*> roots);

  void Run(ProblemList& problems);

 private:
  void Visit(const SceneObject& object, ProblemList& problems);
  void CheckComponentNeeds(const class Component& component, ProblemList& problems);
  SceneObject* Find(std::string_view path) const;
  void CollectPaths(const SceneObject& object, const std::string& parent);

  const SceneBuilder& builder_;
  std::string sceneName_;
  std::vector<SceneObject*> roots_;
  std::vector<std::string> scenePaths_;  // for "did you mean"
  std::unordered_set<const SceneObject*> visited_;
};

}  // namespace engine
