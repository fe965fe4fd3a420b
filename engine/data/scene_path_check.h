#pragma once
// Checks, for one scene, the paths that the code looks up in it: every component of the scene,
// and of every template the scene reaches (directly or through other templates: pooled
// bullets, effects, panels…), may declare paths that the scene must hold, with a component of
// a given type on the object. A missing one is reported where the component that looks it up
// is written, naming the scene. The singletons the code fetches are checked the same way: the
// scene holds exactly one object carrying each.

#include <string>
#include <unordered_set>
#include <vector>

#include "engine/data/problem_list.h"

namespace engine {

class Component;
class SceneBuilder;
class SceneObject;
struct ComponentType;
struct ScenePathNeed;

class ScenePathCheck {
 public:
  ScenePathCheck(const SceneBuilder& builder, std::string sceneName, std::vector<SceneObject*> roots);

  void Run(ProblemList& problems);

 private:
  void Visit(const SceneObject& object, ProblemList& problems);
  void CheckComponentNeeds(const class Component& component, ProblemList& problems);
  SceneObject* Find(std::string_view path) const;
  // The singleton a component fetches: exactly one object of the scene carries it.
  void CheckSingleton(const Component& component, const ScenePathNeed& need, ProblemList& problems);
  std::size_t CountCarrying(const ComponentType& type) const;
  void CollectPaths(const SceneObject& object, const std::string& parent);

  const SceneBuilder& builder_;
  std::string sceneName_;
  std::vector<SceneObject*> roots_;
  std::vector<std::string> scenePaths_;  // for "did you mean"
  std::unordered_set<const SceneObject*> visited_;
  std::unordered_set<std::string> singletonsReported_;  // "singleton|component type"
};

}  // namespace engine
