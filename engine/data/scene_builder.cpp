/*
 * Builds objects from scene and template files in two passes. The first creates an object from its
 * entry, reads its fields and components, and goes on to its children; an instance continues in
 * the template's file, carrying its changes along as overrides and child edits. The second empties
 * the queue of components and points their references at targets, which may be written later than
 * the reference. Path scopes link the passes: an object is entered in the scope of its own file
 * and of those enclosing it. Scene roots that are built live stay inactive until Activate.
 */
#include "engine/data/scene_builder.h"

#include <algorithm>

#include "engine/data/component_registry.h"
#include "engine/data/declared_fields.h"
#include "engine/data/field_reader.h"
#include "engine/data/name_suggestion.h"
#include "engine/data/reference_resolver.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

constexpr std::string_view kUnnamed = "(unnamed)";
// Keys that the builder reads itself, apart from an object's described fields. A plain object has
// no "add" or "drop", as it writes its children the way it wants them. A child edit has no
// "template", as it changes an object that another file gives.
const std::vector<std::string_view> kObjectKeys = {"components", "children", "live"};
const std::vector<std::string_view> kInstanceKeys = {"template", "components", "children", "add", "drop", "live"};
const std::vector<std::string_view> kChildEditKeys = {"components", "children", "add", "drop"};
constexpr std::string_view kSceneKeys[] = {"index", "name", "objects", "dump"};

// An empty parent adds no slash: "" and "Canvas" give "Canvas", while "Canvas" and "Bar" give
// "Canvas/Bar".
std::string Join(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

// Where a problem about an entry that may never become an object is reported.
std::string EntryPath(const std::string& parentPath, const std::string& rootName, const Json& data,
                      std::string_view fallback) {
  // Set for the root of a template file, whose path is the template's name whatever the entry
  // calls itself.
  if (!rootName.empty()) return rootName;
  auto name = data.find("name");
  return Join(parentPath, name != data.end() && name->is_string() ? name->get<std::string>() : std::string(fallback));
}

}  // namespace

// Looks up object paths in the scope of the one file that wrote them, but template names in the
// builder's whole catalog, where a template not yet built is built on demand.
class SceneBuilder::FileTargets final : public ReferenceTargets {
 public:
  FileTargets(SceneBuilder& builder, PathScope& scope) : builder_(builder), scope_(scope) {}
  SceneObject* Object(std::string_view path, std::string& why) override { return scope_.Find(path, why); }
  SceneObject* Template(std::string_view name, std::string& why) override { return builder_.TemplateFor(name, why); }

 private:
  SceneBuilder& builder_;
  PathScope& scope_;
};

SceneBuilder::SceneBuilder(World& world, const ComponentRegistry& registry, const DataCatalog& catalog, Target target)
    : world_(world), registry_(registry), catalog_(catalog), target_(target) {}

SceneBuilder::~SceneBuilder() = default;

void SceneBuilder::Problem(const JsonDocument& document, const Json& at, std::string objectPath, std::string component,
                           std::string field, std::string message) {
  problems_.Add({.file = document.file(),
                 .line = document.LineOf(at),
                 .objectPath = std::move(objectPath),
                 .component = std::move(component),
                 .field = std::move(field),
                 .message = std::move(message)});
}

PathScope& SceneBuilder::NewScope(std::string hint) {
  // Held by pointer, so that a scope stays where it is when the list grows. Sites and pending
  // components keep its address.
  scopes_.push_back(std::make_unique<PathScope>(std::move(hint)));
  return *scopes_.back();
}

// ---- scenes and templates -------------------------------------------------------------------

void SceneBuilder::CheckNeeds(const AssetNames* assets) {
  // Has to be set before building, since components already taken off the queue are not visited
  // again. The flag is separate from `assets`, because null there turns off only the check of
  // asset names.
  checkNeeds_ = true;
  assets_ = assets;
}

const std::vector<ScenePathNeed>* SceneBuilder::PathNeedsOf(const Component& component) const {
  auto it = pathNeeds_.find(&component);
  return it == pathNeeds_.end() ? nullptr : &it->second;
}

std::vector<SceneObject*> SceneBuilder::BuildScene(const DataCatalog::Scene& scene) {
  sceneRoots_.clear();
  const JsonDocument& document = *scene.document;
  const Json& root = document.root();
  for (auto it = root.begin(); it != root.end(); ++it)
    if (std::find(std::begin(kSceneKeys), std::end(kSceneKeys), it.key()) == std::end(kSceneKeys))
      Problem(document, *it, "", "", it.key(), "unknown key; a scene file has \"index\", \"name\" and \"objects\"");

  PathScope& scope = NewScope("paths in a scene start at one of its roots");
  if (auto objects = root.find("objects"); objects != root.end()) {
    if (!objects->is_array()) {
      Problem(document, *objects, "", "", "objects", "expected a list of objects");
    } else {
      // No parent, and both parent path and root name empty: each entry is a root whose path is
      // its own name.
      Site site{nullptr, {{&scope, "", ""}}, true};
      for (const Json& entry : *objects)
        if (SceneObject* root = BuildEntry(entry, document, site, {}, {})) sceneRoots_.push_back(root);
    }
  }
  // Has to wait until all entries are built, since a reference may name an object further down in
  // the file.
  ResolveReferences();
  return std::move(sceneRoots_);
}

SceneObject* SceneBuilder::BuildTemplate(std::string_view name) {
  std::string why;
  SceneObject* result = TemplateFor(name, why);
  ResolveReferences();
  return result;
}

SceneObject* SceneBuilder::TemplateFor(std::string_view name, std::string& why) {
  // A failed build is remembered as null, so it isn't tried again for the next reference, which
  // still gets a reason.
  if (auto built = templates_.find(name); built != templates_.end()) {
    if (!built->second) why = "template \"" + std::string(name) + "\" could not be built";
    return built->second;
  }
  const JsonDocument* document = catalog_.Template(name);
  if (!document) {
    why = "no template named \"" + std::string(name) + "\"";
    return nullptr;
  }
  SceneObject* root = document->ok() ? BuildTemplateObjects(name, *document) : nullptr;
  // Entered before any of its references are resolved, as those only wait in the queue. A template
  // that refers to itself therefore finds this entry instead of being built again.
  templates_.emplace(std::string(name), root);
  if (!root) why = "template \"" + std::string(name) + "\" could not be built";
  return root;
}

SceneObject* SceneBuilder::BuildTemplateObjects(std::string_view name, const JsonDocument& document) {
  std::string templateName(name);
  PathScope& scope = NewScope("paths in a template start at its root, \"" + templateName + "\"");
  // The root name fixes the path of the root as the template's name. Paths in the file work by
  // that name even when the root is called something else, which is reported below.
  Site site{nullptr, {{&scope, "", templateName}}, false};
  // On the list while its file is being walked, so that BuildInstance can see when a template
  // contains itself.
  nesting_.push_back(templateName);
  SceneObject* root = BuildEntry(document.root(), document, site, {}, {});
  nesting_.pop_back();
  if (root && root->name() != name) {
    const Json& data = document.root();
    const Json& at = data.is_object() && data.contains("name") ? data["name"] : data;
    Problem(document, at, templateName, "", "name",
            "a template's root is named like its file: \"" + templateName + "\"");
  }
  return root;
}

void SceneBuilder::Activate() {
  std::vector<Root> roots;
  // Emptied before the loop, so that a second call doesn't activate the same roots again. A root
  // whose reference has become null, or that its data left inactive, is passed over.
  roots.swap(roots_);
  for (const Root& root : roots)
    if (SceneObject* object = root.object.get(); object && root.active) object->SetActive(true);
}

// ---- objects --------------------------------------------------------------------------------

SceneObject* SceneBuilder::BuildEntry(const Json& data, const JsonDocument& document, const Site& site,
                                      std::vector<Override> overrides, std::vector<ChildEdit> edits) {
  if (!data.is_object()) {
    Problem(
        document, data, site.paths.back().parentPath, "", "",
        "expected an object {\"name\": …} or a template instance {\"template\": …}, got " + JsonDocument::Show(data));
    return nullptr;
  }
  // BuildInstance calls back here with the root of the template's file. An instance of an instance
  // thus goes down file by file until a plain object is reached, and only then is one object made.
  if (data.contains("template")) return BuildInstance(data, document, site, std::move(overrides), std::move(edits));
  return BuildObject(data, document, site, overrides, std::move(edits));
}

SceneObject* SceneBuilder::BuildInstance(const Json& data, const JsonDocument& document, const Site& site,
                                         std::vector<Override> overrides, std::vector<ChildEdit> edits) {
  const ScopedPath& own = site.paths.back();
  const Json& templateName = data["template"];
  std::string where = EntryPath(own.parentPath, own.rootName, data,
                                templateName.is_string() ? templateName.get<std::string>() : std::string(kUnnamed));
  if (!templateName.is_string()) {
    Problem(document, templateName, where, "", "template", "expected a template name");
    return nullptr;
  }

  const std::string& name = templateName.get_ref<const std::string&>();
  const JsonDocument* templateDocument = catalog_.Template(name);
  if (!templateDocument) {
    Problem(document, templateName, where, "", "template", "no template named \"" + name + "\"");
    return nullptr;
  }
  if (!templateDocument->ok()) return nullptr;  // its own problem is listed already
  // Only the part from the repeated name on is shown: inside Room, Orb and Gun, an instance of Orb
  // gives "Orb → Gun → Orb".
  if (auto cycleStart = std::find(nesting_.begin(), nesting_.end(), name); cycleStart != nesting_.end()) {
    std::string cycle;
    for (auto it = cycleStart; it != nesting_.end(); ++it) cycle += *it + " → ";
    Problem(document, templateName, where, "", "template", "templates nest each other in a cycle: " + cycle + name);
    return nullptr;
  }
  // Cycles are caught above; this bounds chains of different templates, and with them the depth of
  // the recursion.
  if (nesting_.size() >= kMaxTemplateNesting) {
    Problem(document, templateName, where, "", "template",
            "templates nested deeper than " + std::to_string(kMaxTemplateNesting) + " levels");
    return nullptr;
  }

  // Goes to the front because overrides are applied in order and the last one stays. If a scene
  // places A, and A's root is an instance of B, then B's object gets A's changes first and the
  // scene's after them. The index is that of the file holding this entry, as the template's scope
  // is added only below.
  overrides.insert(overrides.begin(), Override{&data, &document, site.paths.size() - 1});
  // The copy keeps the scopes of the enclosing files, so the object can be found by path from
  // those as well as from the template's own file.
  Site inner = site;
  inner.paths.push_back({&NewScope("paths in a template start at its root, \"" + name + "\""), "", name});
  nesting_.push_back(name);
  SceneObject* object =
      BuildEntry(templateDocument->root(), *templateDocument, inner, std::move(overrides), std::move(edits));
  nesting_.pop_back();
  return object;
}

std::string SceneBuilder::ObjectName(const Json& data, const JsonDocument& document, const std::string& where) {
  auto name = data.find("name");
  std::string unnamed = Join(where, std::string(kUnnamed));
  if (name == data.end()) {
    Problem(document, data, unnamed, "", "name", "an object needs a \"name\"");
    return std::string(kUnnamed);
  }
  if (!name->is_string()) return std::string(kUnnamed);  // the field reader says why
  const auto& text = name->get_ref<const std::string&>();
  if (text.empty() || text.find('/') != std::string::npos) {
    Problem(
        document, *name, unnamed, "", "name",
        JsonDocument::Show(*name) + " can't be a name: it must not be empty nor hold \"/\", which separates a path");
    return std::string(kUnnamed);
  }
  return text;
}

// Tells the name an entry will have without building it: its own, or else the one its template's
// root has, followed from file to file. Empty when there is none to be found. The depth limit also
// ends the search for templates that nest in a cycle, since BuildInstance meets those only later.
std::string SceneBuilder::EntryName(const Json& data, std::size_t depth) const {
  if (!data.is_object()) return {};
  if (auto name = data.find("name"); name != data.end()) return name->is_string() ? name->get<std::string>() : "";
  auto base = data.find("template");
  if (base == data.end() || !base->is_string() || depth >= kMaxTemplateNesting) return {};
  const JsonDocument* document = catalog_.Template(base->get_ref<const std::string&>());
  return document && document->ok() ? EntryName(document->root(), depth + 1) : std::string();
}

SceneObject* SceneBuilder::BuildObject(const Json& data, const JsonDocument& document, const Site& site,
                                       const std::vector<Override>& overrides, std::vector<ChildEdit> edits) {
  const ScopedPath& own = site.paths.back();
  std::string name = ObjectName(data, document, own.rootName.empty() ? own.parentPath : std::string());
  // Outer files come later in the list, so the outermost name wins. In a change to a child, "name"
  // is the path that leads to it, so it is not taken as a new name.
  for (const Override& o : overrides)
    if (o.renames && o.data->contains("name"))
      name = ObjectName(*o.data, *o.document, site.paths[o.scopeIndex].parentPath);

  // Counts the objects of scenes and templates together over the builder's whole life.
  if (objectCount_ >= kMaxObjects) {
    // The flag keeps the entries after the limit from repeating the same report.
    if (!tooManyObjects_)
      Problem(document, data, own.parentPath, "", "", "more than " + std::to_string(kMaxObjects) + " objects");
    tooManyObjects_ = true;
    return nullptr;
  }
  ++objectCount_;
  SceneObject& object = CreateObject(name, site);
  std::vector<std::string> paths;
  // Keeps one path for each scope, at the same index, so a scopeIndex picks both. Say template Gun
  // is placed as "Gun1" below the scene's Canvas: its root is "Canvas/Gun1" for the scene and
  // "Gun" for the template, and its child Muzzle becomes "Canvas/Gun1/Muzzle" and "Gun/Muzzle".
  for (const ScopedPath& scoped : site.paths) {
    paths.push_back(scoped.rootName.empty() ? Join(scoped.parentPath, name) : scoped.rootName);
    scoped.scope->Add(paths.back(), object);
  }
  const std::string& path = paths.back();

  ReadObjectFields(object, data, document, path, overrides, paths);
  if (!site.parent && site.sceneRoot && target_ == Target::Scene) {
    // Noted only after the fields and overrides are read, as these may change it; Activate goes by
    // this value.
    roots_.push_back({ObjectRef(&object), object.activeSelf()});
    object.SetActive(false);  // until the whole scene is in place
  }
  if (auto components = data.find("components"); components != data.end())
    BuildComponents(object, *components, document, *own.scope, path);
  // Comes after the object's own components, so that an override finds the one it is to change and
  // doesn't add a second.
  for (const Override& o : overrides) OverrideComponents(object, o, site, paths);

  // The children are only listed at this point, so that edits can still drop or change an entry
  // before an object exists for it.
  std::vector<ChildEntry> children = ChildEntries(data, document, overrides, paths);
  CollectEdits(overrides, paths, edits);
  if (!children.empty() || !edits.empty())
    BuildChildren(object, std::move(children), std::move(edits), site.paths, paths);
  return &object;
}

// The entry's own children, then those each override adds, inner files first.
std::vector<SceneBuilder::ChildEntry> SceneBuilder::ChildEntries(const Json& data, const JsonDocument& document,
                                                                 const std::vector<Override>& overrides,
                                                                 const std::vector<std::string>& paths) {
  // An entry carries the index of the file that wrote it. The object's own children belong to the
  // innermost file, which is the last path; added ones belong to the file of the override.
  std::vector<ChildEntry> children;
  if (auto list = data.find("children"); list != data.end()) {
    if (!list->is_array())
      Problem(document, *list, paths.back(), "", "children", "expected a list of objects");
    else
      for (const Json& entry : *list) children.push_back({&entry, &document, paths.size() - 1});
  }
  for (const Override& o : overrides) {
    auto added = o.data->find("add");
    if (added == o.data->end()) continue;
    if (!added->is_array()) {
      Problem(*o.document, *added, paths[o.scopeIndex], "", "add", "expected a list of objects");
      continue;
    }
    for (const Json& entry : *added) children.push_back({&entry, o.document, o.scopeIndex});
  }
  return children;
}

// The parent is tested first, so a child is created below it whatever the target is. A root
// becomes a live object only if it stands in a scene file and the builder's target is a scene; the
// other roots are created as templates.
SceneObject& SceneBuilder::CreateObject(const std::string& name, const Site& site) {
  if (site.parent) return world_.CreateObject(name, site.parent);
  if (site.sceneRoot && target_ == Target::Scene) return world_.CreateObject(name);
  return world_.CreateTemplate(name);
}

void SceneBuilder::ReadObjectFields(SceneObject& object, const Json& data, const JsonDocument& document,
                                    const std::string& path, const std::vector<Override>& overrides,
                                    const std::vector<std::string>& paths) {
  EnumNames layers = catalog_.layers().names();
  FieldReader reader(data, {&document, path, ""}, problems_, kObjectKeys);
  DescribeObjectFields(object, reader, layers);
  reader.Finish();
  // The overrides are read over the same object one after another, so a field that several files
  // give ends with the outermost value.
  for (const Override& o : overrides) {
    // Saved because reading a change to a child writes its "name", a path such as "Body/Muzzle",
    // into the object.
    std::string name = object.name();
    FieldReader overrideReader(*o.data, {o.document, paths[o.scopeIndex], ""}, problems_,
                               o.renames ? kInstanceKeys : kChildEditKeys);
    DescribeObjectFields(object, overrideReader, layers);
    overrideReader.Finish();
    if (!o.renames && object.name() != name) object.SetName(std::move(name));  // the child's path, not a new name
  }
}

void SceneBuilder::BuildComponents(SceneObject& object, const Json& list, const JsonDocument& document,
                                   PathScope& scope, const std::string& path) {
  if (!list.is_array()) {
    Problem(document, list, path, "", "components", "expected a list of components");
    return;
  }
  // An entry without a usable type is reported and passed over, and the ones after it are still
  // built.
  for (const Json& entry : list)
    if (const std::string* type = ComponentType(entry, document, path))
      BuildComponent(object, entry, *type, document, scope, path);
}

// The result points into the document, so it is good only as long as the document is.
const std::string* SceneBuilder::ComponentType(const Json& entry, const JsonDocument& document,
                                               const std::string& path) {
  if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
    Problem(document, entry, path, "", "components", "a component is {\"type\": TYPE, fields by name…}");
    return nullptr;
  }
  return &entry["type"].get_ref<const std::string&>();
}

void SceneBuilder::BuildComponent(SceneObject& object, const Json& entry, const std::string& type,
                                  const JsonDocument& document, PathScope& scope, const std::string& path) {
  std::unique_ptr<Component> component = registry_.Create(type);
  if (!component) {
    std::string suggestion = ClosestName(type, registry_.TypeNames());
    Problem(document, entry["type"], path, type, "",
            suggestion.empty() ? "unknown component type"
                               : "unknown component type; did you mean \"" + suggestion + "\"?");
    return;
  }
  FieldReader reader(entry, {&document, path, type}, problems_, {"type"});
  // Plain values are read before the component is attached, so the object receives it already
  // filled. Its references follow in ResolveReferences.
  DescribeComponentFields(*component, reader);
  reader.Finish();
  Component& attached = object.AddComponent(std::move(component));
  // The queue holds pointers to the entry, the document and the scope, so all three must stay in
  // place until the references are resolved.
  pending_.push_back({&attached, &entry, &document, &scope, path});
}

// Each entry changes the component of its type that the object has, or adds one it lacks.
void SceneBuilder::OverrideComponents(SceneObject& object, const Override& override, const Site& site,
                                      const std::vector<std::string>& paths) {
  auto list = override.data->find("components");
  if (list == override.data->end()) return;
  const std::string& path = paths[override.scopeIndex];
  // Path and scope are those of the file that writes the override, so references in it start from
  // that file's root and not from the template's.
  PathScope& scope = *site.paths[override.scopeIndex].scope;
  if (!list->is_array()) {
    Problem(*override.document, *list, path, "", "components", "expected a list of components");
    return;
  }
  for (const Json& entry : *list) {
    const std::string* type = ComponentType(entry, *override.document, path);
    if (!type) continue;
    // Looked up anew for each entry: if the object lacks a type, the first entry adds it and a
    // second entry of that type changes the one just added.
    std::vector<Component*> same;
    for (const auto& component : object.components())
      if (component->TypeName() == *type) same.push_back(component.get());
    if (same.empty()) {
      BuildComponent(object, entry, *type, *override.document, scope, path);
    } else if (same.size() > 1) {
      Problem(*override.document, entry["type"], path, *type, "",
              "the object has " + std::to_string(same.size()) + " " + *type + " components; a change can't tell which");
    } else {
      OverrideComponent(*same.front(), entry, override, scope, path);
    }
  }
}

void SceneBuilder::OverrideComponent(Component& component, const Json& entry, const Override& override,
                                     PathScope& scope, const std::string& path) {
  const std::string type(component.TypeName());
  FieldReader reader(entry, {override.document, path, type}, problems_, {"type"});
  // A list given here takes the place of the earlier list and is not merged with it.
  reader.ReplaceLists();
  DescribeComponentFields(component, reader);
  reader.Finish();
  // The component was queued when it was built, and recent ones are at the back. The override
  // joins that queue entry as a further layer, so that its references are resolved after those it
  // covers.
  auto pending =
      std::find_if(pending_.rbegin(), pending_.rend(), [&](const auto& p) { return p.component == &component; });
  if (pending != pending_.rend()) pending->layers.push_back({&entry, override.document, &scope, path});
}

void SceneBuilder::CollectEdits(const std::vector<Override>& overrides, const std::vector<std::string>& paths,
                                std::vector<ChildEdit>& edits) {
  for (const Override& o : overrides) {
    // The key has two meanings: in a plain object it lists new objects, in an override it lists
    // changes to children that exist already. New ones come under "add".
    if (auto changes = o.data->find("children"); changes != o.data->end())
      CollectChanges(*changes, o, paths[o.scopeIndex], edits);
    if (auto drops = o.data->find("drop"); drops != o.data->end()) CollectDrops(*drops, o, paths[o.scopeIndex], edits);
  }
}

void SceneBuilder::CollectChanges(const Json& changes, const Override& o, const std::string& where,
                                  std::vector<ChildEdit>& edits) {
  if (!changes.is_array()) {
    Problem(*o.document, changes, where, "", "children", "expected a list of changes {\"name\": PATH, …}");
    return;
  }
  for (const Json& change : changes) {
    // For a value that isn't an object this is its end, so the test below turns it down with the
    // same message.
    auto name = change.is_object() ? change.find("name") : change.end();
    if (name == change.end() || !name->is_string() || name->get_ref<const std::string&>().empty()) {
      Problem(*o.document, change, where, "", "children",
              "a change to a child is {\"name\": PATH, …} with the child's path below " + where + ", got " +
                  JsonDocument::Show(change));
      continue;
    }
    edits.push_back({name->get<std::string>(), &change, o.document, o.scopeIndex, false});
  }
}

void SceneBuilder::CollectDrops(const Json& drops, const Override& o, const std::string& where,
                                std::vector<ChildEdit>& edits) {
  if (!drops.is_array()) {
    Problem(*o.document, drops, where, "", "drop", "expected a list of child paths");
    return;
  }
  for (const Json& drop : drops) {
    if (!drop.is_string() || drop.get_ref<const std::string&>().empty()) {
      Problem(*o.document, drop, where, "", "drop", "expected a child's path, got " + JsonDocument::Show(drop));
      continue;
    }
    // The node of the drop is kept as its data, so that ApplyEdit can name the line that left the
    // child out.
    edits.push_back({drop.get<std::string>(), &drop, o.document, o.scopeIndex, true});
  }
}

void SceneBuilder::BuildChildren(SceneObject& object, std::vector<ChildEntry> children, std::vector<ChildEdit> edits,
                                 const std::vector<ScopedPath>& scopes, const std::vector<std::string>& paths) {
  // All edits come before the first child is built, so a dropped child is never created and a
  // changed one is built with its changes.
  for (ChildEdit& edit : edits) ApplyEdit(std::move(edit), children, scopes, paths);
  for (ChildEntry& child : children) {
    if (child.dropped) continue;
    Site site{&object, {}, false};
    // A child gets a path in its own file and in those outside it. With the scene at index 0 and a
    // template at 1, a child that the scene adds to the instance has index 0 and stays unknown to
    // the template. Copying from the first scope on also keeps the indices stored in overrides and
    // edits valid. The root name is empty, as the path follows from the parent.
    for (std::size_t i = 0; i <= child.scopeIndex; ++i) site.paths.push_back({scopes[i].scope, paths[i], ""});
    // Inner files first, so that the outermost change is the one that stays.
    std::stable_sort(child.overrides.begin(), child.overrides.end(),
                     [](const Override& a, const Override& b) { return a.scopeIndex > b.scopeIndex; });
    // If the child is itself an instance, BuildInstance puts that entry in front of these
    // overrides, so the changes from outside still come last.
    BuildEntry(*child.data, *child.document, site, std::move(child.overrides), std::move(child.edits));
  }
}

// A file changes only children that files below it give: its own it writes as it wants them.
void SceneBuilder::ApplyEdit(ChildEdit edit, std::vector<ChildEntry>& children, const std::vector<ScopedPath>& scopes,
                             const std::vector<std::string>& paths) {
  // Takes one step of the path: "Body/Muzzle" looks for Body among these children and leaves
  // "Muzzle" to it. Without a slash the whole path is the child's name.
  std::size_t slash = edit.path.find('/');
  std::string first = edit.path.substr(0, slash);
  // Matched by the names the entries are going to have, as none of them is built yet.
  std::vector<ChildEntry*> named;
  for (ChildEntry& child : children)
    if (child.scopeIndex > edit.scopeIndex && EntryName(*child.data) == first) named.push_back(&child);
  const std::string& where = paths[edit.scopeIndex];
  const std::string field = edit.drop ? "drop" : "children";
  if (named.size() != 1) {
    Problem(*edit.document, edit.drop ? *edit.data : (*edit.data)["name"], where, "", field,
            named.empty() ? "\"" + where + "\" has no child \"" + first + "\" to " + (edit.drop ? "drop" : "change")
                          : "\"" + where + "\" has " + std::to_string(named.size()) + " children named \"" + first +
                                "\"; a change can't tell which");
    return;
  }
  ChildEntry& child = *named.front();
  if (slash != std::string::npos) {
    edit.path.erase(0, slash + 1);
    // Waits with the child until that is built and its own children are known. A later step that
    // finds nothing is reported there.
    child.edits.push_back(std::move(edit));
  } else if (edit.drop) {
    child.dropped = true;
    const std::string where = edit.document->file() + ":" + std::to_string(edit.document->LineOf(*edit.data));
    // Noted in the scopes from just inside the editing file to the child's own file, as references
    // written in those may still name it. When the scene, index 0, drops a child that file 2
    // gives, scopes 1 and 2 learn of it, each under its own path for the child.
    for (std::size_t i = edit.scopeIndex + 1; i <= child.scopeIndex; ++i)
      scopes[i].scope->Drop(Join(paths[i], first), where);
  } else {
    // The false marks a change to a child: its "name" doesn't rename the object, and the keys of a
    // child edit apply.
    child.overrides.push_back({edit.data, edit.document, edit.scopeIndex, false});
  }
}

// ---- references -----------------------------------------------------------------------------

// A field that a later layer gives is that layer's to resolve: the later value replaces this one
// whole, a list with its elements.
void SceneBuilder::ResolveLayer(const ComponentLayer& layer, Component& component,
                                const std::vector<ComponentLayer>& layers, std::size_t laterFrom) {
  // Each layer resolves in the scope of the file that wrote it, so the same path text may lead to
  // different objects in two layers. `laterFrom` is the index of the first layer that covers this
  // one.
  FileTargets targets(*this, *layer.scope);
  ReferenceResolver resolver(*layer.data, {layer.document, layer.objectPath, std::string(component.TypeName())},
                             problems_, targets);
  for (std::size_t i = laterFrom; i < layers.size(); ++i) resolver.ShadowBy(*layers[i].data);
  DescribeComponentFields(component, resolver);
}

// Templates referenced meanwhile add their own components to the queue.
void SceneBuilder::ResolveReferences() {
  while (!pending_.empty()) {
    // Taken off the queue before it is resolved, because resolving can add to the queue.
    PendingReferences pending = std::move(pending_.front());
    pending_.pop_front();
    const std::string type(pending.component->TypeName());
    // The component's original entry counts as the lowest layer, covered by all the others. After
    // it layer 0 is covered by those from 1 on, and the last layer by none.
    ResolveLayer({pending.data, pending.document, pending.scope, pending.objectPath}, *pending.component,
                 pending.layers, 0);
    for (std::size_t i = 0; i < pending.layers.size(); ++i)
      ResolveLayer(pending.layers[i], *pending.component, pending.layers, i + 1);
    // Only after the last layer are the references final and the templates they name built with
    // their components, so needs can't be judged sooner.
    if (!checkNeeds_) continue;
    std::vector<ScenePathNeed> paths;
    NeedsChecker checker(*pending.component, *pending.data, {pending.document, pending.objectPath, type}, problems_,
                         assets_, paths);
    // The checker needs the layers as well as the original entry, since a field's value may come
    // from an override in another file.
    for (const ComponentLayer& layer : pending.layers)
      checker.AddLayer(*layer.data, {layer.document, layer.objectPath, type});
    DescribeComponentFields(*pending.component, checker);
    checker.Finish();
    // Components without collected paths get no entry, and PathNeedsOf gives null for them.
    if (!paths.empty()) pathNeeds_[pending.component] = std::move(paths);
  }
}

}  // namespace engine
