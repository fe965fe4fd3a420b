/*
 * Compares what components declare they look up with the objects under the scene's roots. `Run`
 * first gathers the path of every object, which the suggestions in messages draw on, then walks
 * the roots and follows template references out of them. Needs found in a template are still
 * answered from the roots alone, because `Find` and `CountCarrying` search nothing else. The
 * visited and reported sets are not reset, so one checker serves one `Run`.
 */
#include "engine/data/scene_path_check.h"

#include "engine/data/declared_fields.h"
#include "engine/data/name_suggestion.h"
#include "engine/data/scene_builder.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

// The templates a component refers to.
class TemplateCollector final : public FieldVisitor {
 public:
  using FieldVisitor::Field;
  // Only the template overload is replaced; fields of other types go to the base visitor. An unset
  // reference is skipped, so `found` holds no null.
  void Field(std::string_view, TemplateRef& ref) override {
    if (SceneObject* target = ref.get()) found.push_back(target);
  }
  std::vector<SceneObject*> found;
};

}  // namespace

ScenePathCheck::ScenePathCheck(const SceneBuilder& builder, std::string sceneName, std::vector<SceneObject*> roots)
    : builder_(builder), sceneName_(std::move(sceneName)), roots_(std::move(roots)) {}

void ScenePathCheck::Run(ProblemList& problems) {
  for (const SceneObject* root : roots_) CollectPaths(*root, "");
  for (const SceneObject* root : roots_) Visit(*root, problems);
}

void ScenePathCheck::CollectPaths(const SceneObject& object, const std::string& parent) {
  std::string path = parent.empty() ? object.name() : parent + "/" + object.name();
  for (const SceneObject* child : object.children()) CollectPaths(*child, path);
  // Stored after the recursion because the move empties `path`, which the children need as their
  // prefix: a root "Hud" with a child "Score" yields "Hud/Score", then "Hud".
  scenePaths_.push_back(std::move(path));
}

// As the running scene finds a path: the first root of that name that holds the rest.
SceneObject* ScenePathCheck::Find(std::string_view path) const {
  std::size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  // "Hud/Score/Label" splits into the root "Hud" and the rest "Score/Label". A path without a
  // slash needs its own case: `npos + 1` wraps to 0, and the rest would be the whole path again.
  std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  for (SceneObject* root : roots_)
    if (root->name() == rootName)
      if (SceneObject* found = root->FindChild(rest)) return found;
  return nullptr;
}

std::size_t ScenePathCheck::CountCarrying(const ComponentType& type) const {
  std::size_t count = 0;
  std::vector<const SceneObject*> open(roots_.begin(), roots_.end());
  while (!open.empty()) {
    const SceneObject* object = open.back();
    open.pop_back();
    for (const auto& component : object->components())
      if (type.accepts(component.get())) {
        ++count;
        // Objects are counted, not components: one object with two accepted components adds 1.
        break;
      }
    open.insert(open.end(), object->children().begin(), object->children().end());
  }
  return count;
}

// Said once per singleton and needing type, where the first component of that type is written.
void ScenePathCheck::CheckSingleton(const Component& component, const ScenePathNeed& need, ProblemList& problems) {
  const std::string typeName(need.type->name);
  // The pair is noted before counting, so a need that is met is not counted again for later
  // components of the same type either.
  if (!singletonsReported_.insert(typeName + "|" + std::string(component.TypeName())).second) return;
  const std::size_t count = CountCarrying(*need.type);
  if (count == 1) return;
  DataProblem problem = need.where;
  problem.message = "scene \"" + sceneName_ + "\" has " + (count == 0 ? "no" : std::to_string(count)) + " " + typeName +
                    ", which " + std::string(component.TypeName()) + " needs there exactly once";
  problems.Add(std::move(problem));
}

void ScenePathCheck::Visit(const SceneObject& object, ProblemList& problems) {
  // Templates may be shared or refer back to each other; this stops a second report for the same
  // object and an endless recursion.
  if (!visited_.insert(&object).second) return;
  for (const auto& component : object.components()) {
    CheckComponentNeeds(*component, problems);
    TemplateCollector templates;
    DescribeComponentFields(*component, templates);
    for (const SceneObject* target : templates.found) Visit(*target, problems);
  }
  for (const SceneObject* child : object.children()) Visit(*child, problems);
}

void ScenePathCheck::CheckComponentNeeds(const Component& component, ProblemList& problems) {
  const std::vector<ScenePathNeed>* needs = builder_.PathNeedsOf(component);
  if (!needs) return;
  for (const ScenePathNeed& need : *needs) {
    // An empty path marks a singleton need, and such a need must have a type, which
    // `CheckSingleton` reads without a null check. With a path the type is optional: without one,
    // the object's existence is enough.
    if (need.path.empty()) {
      CheckSingleton(component, need, problems);
      continue;
    }
    const SceneObject* found = Find(need.path);
    std::string typeName = need.type ? std::string(need.type->name) : std::string();
    std::string message;
    if (!found) {
      std::string suggestion = ClosestName(need.path, scenePaths_);
      message = "scene \"" + sceneName_ + "\" has no \"" + need.path + "\"" +
                (typeName.empty() ? "" : " (" + typeName + ")") + ", which " + std::string(component.TypeName()) +
                " looks up" + (suggestion.empty() ? "" : "; did you mean \"" + suggestion + "\"?");
    } else if (need.type) {
      bool carries = false;
      for (const auto& other : found->components()) carries = carries || need.type->accepts(other.get());
      if (carries) continue;
      message = "\"" + need.path + "\" in scene \"" + sceneName_ + "\" has no " + typeName + ", which " +
                std::string(component.TypeName()) + " looks up there";
    } else {
      continue;
    }
    DataProblem problem = need.where;
    problem.message = std::move(message);
    problems.Add(std::move(problem));
  }
}

}  // namespace engine
