#pragma once
// Builds scenes and templates from the catalog's data into a World, in two passes: first every
// object with its components and plain field values, inactive so that no hook runs; then every
// reference, once everything it may point at exists. Activate then switches the scene's roots
// on in hierarchy order. Problems are collected, never thrown: the builder goes on and finds
// them all.
//
// An entry of "objects" or "children" is either an object ({"name": …, "components": […],
// "children": […]}) or an instance of a template ({"template": "Gun", "name": …, "position": …}),
// built in place from the template's data with the instance's changes on top. A template file
// whose root is such an entry is a variant of the other template. The changes an instance (or a
// variant) makes:
//   - the root's name, tag, active flag, layer and transform;
//   - "components": [{"type": T, fields…}]: fields over the template's component of type T, or
//     a component the template lacks, added after its own;
//   - "children": [{"name": "Icon/Glyph", …}]: the same changes to a child, found by its path
//     below the root (a child's change does not rename it);
//   - "add": [entries…]: children after the template's own; "drop": ["Key"]: children left out.
// Each change is read from its own file, so a problem in it is reported at its own line.
// Templates are built into the World's templates on first reference, with whatever they
// reference in turn.

#include <cstddef>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/data/data_catalog.h"
#include "engine/data/needs_checker.h"
#include "engine/data/path_scope.h"
#include "engine/data/problem_list.h"
#include "engine/scene/object_ref.h"

namespace engine {

class AssetNames;
class Component;
class ComponentRegistry;
class SceneObject;
class World;

class SceneBuilder {
 public:
  // Where a scene's roots go: into the scene, or — to check data without running anything —
  // kept outside it like templates, so that nothing joins the engine's systems.
  enum class Target { Scene, Detached };

  // Limits that keep hostile data from building without end.
  static constexpr std::size_t kMaxTemplateNesting = 32;
  static constexpr std::size_t kMaxObjects = 100'000;

  SceneBuilder(World& world, const ComponentRegistry& registry, const DataCatalog& catalog, Target target);
  SceneBuilder(const SceneBuilder&) = delete;
  SceneBuilder& operator=(const SceneBuilder&) = delete;
  ~SceneBuilder();

  // The data check: after its references, each component's declared needs are checked too
  // (NeedsChecker), with sprite and sound names against `assets` when given.
  void CheckNeeds(const AssetNames* assets);

  // Builds the scene's objects and every template they reference, and resolves every reference.
  // Returns the scene's roots.
  std::vector<SceneObject*> BuildScene(const DataCatalog::Scene& scene);
  // The template of that name, built on first use with everything it references; null when it
  // is missing or could not be read.
  SceneObject* BuildTemplate(std::string_view name);
  // Switches the scene's roots on as the data says, in hierarchy order.
  void Activate();

  const ProblemList& problems() const { return problems_; }
  // The scene paths a component built here looks up (with CheckNeeds); null when it looks up none.
  const std::vector<ScenePathNeed>* PathNeedsOf(const Component& component) const;

 private:
  class FileTargets;

  // Where the object being built sits in one file's scope.
  struct ScopedPath {
    PathScope* scope;
    std::string parentPath;  // "" at a root
    std::string rootName;    // set when the object is the root of this scope (a template's)
  };
  // What one file changes on an object that another file's data builds: an instance's (or a
  // variant's) entry, or a child's change inside one.
  struct Override {
    const Json* data;
    const JsonDocument* document;
    std::size_t scopeIndex;  // of the changing file in the site's paths
    bool renames = true;     // false for a child's change, whose "name" is the child's path
  };
  // A change to a child further down, by its path from the object being built.
  struct ChildEdit {
    std::string path;
    const Json* data;  // the change, or the "drop" list's name
    const JsonDocument* document;
    std::size_t scopeIndex;
    bool drop;
  };
  // A child to build: the template's own, or one an override adds.
  struct ChildEntry {
    const Json* data;
    const JsonDocument* document;
    std::size_t scopeIndex;  // of the file the entry is written in
    std::vector<Override> overrides = {};
    std::vector<ChildEdit> edits = {};
    bool dropped = false;
  };
  // A component entry of another file over one already built.
  struct ComponentLayer {
    const Json* data;
    const JsonDocument* document;
    PathScope* scope;
    std::string objectPath;
  };
  struct Site {
    SceneObject* parent = nullptr;
    std::vector<ScopedPath> paths;
    bool sceneRoot = false;  // without parent: a scene root, else a template root
  };
  struct PendingReferences {
    Component* component;
    const Json* data;
    const JsonDocument* document;
    PathScope* scope;
    std::string objectPath;
    std::vector<ComponentLayer> layers = {};  // overrides, inner first
  };
  struct Root {
    ObjectRef object;
    bool active;
  };

  SceneObject* BuildEntry(const Json& data, const JsonDocument& document, const Site& site,
                          std::vector<Override> overrides, std::vector<ChildEdit> edits);
  SceneObject* BuildInstance(const Json& data, const JsonDocument& document, const Site& site,
                             std::vector<Override> overrides, std::vector<ChildEdit> edits);
  SceneObject* BuildObject(const Json& data, const JsonDocument& document, const Site& site,
                           const std::vector<Override>& overrides, std::vector<ChildEdit> edits);
  SceneObject& CreateObject(const std::string& name, const Site& site);
  void ReadObjectFields(SceneObject& object, const Json& data, const JsonDocument& document, const std::string& path,
                        const std::vector<Override>& overrides, const std::vector<std::string>& paths);
  void BuildComponents(SceneObject& object, const Json& list, const JsonDocument& document, PathScope& scope,
                       const std::string& path);
  // Reports a malformed entry; null then.
  const std::string* ComponentType(const Json& entry, const JsonDocument& document, const std::string& path);
  void BuildComponent(SceneObject& object, const Json& entry, const std::string& type, const JsonDocument& document,
                      PathScope& scope, const std::string& path);
  void OverrideComponents(SceneObject& object, const Override& override, const Site& site,
                          const std::vector<std::string>& paths);
  void OverrideComponent(Component& component, const Json& entry, const Override& override, PathScope& scope,
                         const std::string& path);
  std::vector<ChildEntry> ChildEntries(const Json& data, const JsonDocument& document,
                                       const std::vector<Override>& overrides, const std::vector<std::string>& paths);
  // The child changes and drops that the overrides list, after those handed down.
  void CollectEdits(const std::vector<Override>& overrides, const std::vector<std::string>& paths,
                    std::vector<ChildEdit>& edits);
  void CollectChanges(const Json& changes, const Override& o, const std::string& where, std::vector<ChildEdit>& edits);
  void CollectDrops(const Json& drops, const Override& o, const std::string& where, std::vector<ChildEdit>& edits);
  void BuildChildren(SceneObject& object, std::vector<ChildEntry> children, std::vector<ChildEdit> edits,
                     const std::vector<ScopedPath>& scopes, const std::vector<std::string>& paths);
  void ApplyEdit(ChildEdit edit, std::vector<ChildEntry>& children, const std::vector<ScopedPath>& scopes,
                 const std::vector<std::string>& paths);
  // The name an entry gives its object, through its templates; empty when it gives none.
  std::string EntryName(const Json& data, std::size_t depth = 0) const;
  SceneObject* TemplateFor(std::string_view name, std::string& why);
  SceneObject* BuildTemplateObjects(std::string_view name, const JsonDocument& document);
  void ResolveReferences();
  // Resolves the references of one layer of a component's data; `layers` from `laterFrom` on
  // come after it.
  void ResolveLayer(const ComponentLayer& layer, Component& component, const std::vector<ComponentLayer>& layers,
                    std::size_t laterFrom);
  PathScope& NewScope(std::string hint);
  void Problem(const JsonDocument& document, const Json& at, std::string objectPath, std::string component,
               std::string field, std::string message);
  // The name an entry gives its object; reports a missing or unusable one.
  std::string ObjectName(const Json& data, const JsonDocument& document, const std::string& where);

  World& world_;
  const ComponentRegistry& registry_;
  const DataCatalog& catalog_;
  Target target_;
  ProblemList problems_;
  std::vector<std::unique_ptr<PathScope>> scopes_;
  std::deque<PendingReferences> pending_;
  std::map<std::string, SceneObject*, std::less<>> templates_;  // null: could not be built
  std::vector<std::string> nesting_;                            // templates being expanded
  std::vector<Root> roots_;
  std::vector<SceneObject*> sceneRoots_;  // of the scene being built
  bool checkNeeds_ = false;
  const AssetNames* assets_ = nullptr;
  std::unordered_map<const Component*, std::vector<ScenePathNeed>> pathNeeds_;
  std::size_t objectCount_ = 0;
  bool tooManyObjects_ = false;
};

}  // namespace engine
