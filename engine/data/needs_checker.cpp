/*
 * Checks what a built component says it needs and reports what is missing at the place where the
 * data writes it. The component describes its fields to this visitor, whose methods are called
 * back with the needs; most compare and report at once. Two kinds wait: scene paths and singletons
 * go into the caller's list, and uses of local names are held until Finish, since a use may be
 * described before the field that gives the name. Finish therefore has to run after the
 * description is complete.
 */
#include "engine/data/needs_checker.h"

#include <algorithm>

#include "engine/data/asset_names.h"
#include "engine/data/declared_fields.h"
#include "engine/data/name_suggestion.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Gives an empty string when nothing is close, so callers append it to a message without a test.
// For "colour" with "color" known, six letters allow two edits, one is needed, and the result is:
// ; did you mean "color"?
std::string DidYouMean(std::string_view wrong, std::span<const std::string> known) {
  std::string suggestion = ClosestName(wrong, known);
  return suggestion.empty() ? std::string() : "; did you mean " + Quoted(suggestion) + "?";
}

// The names of one kind that the components of an object give (an animator's triggers).
class LocalNameCollector final : public FieldVisitor {
 public:
  using FieldVisitor::Field;
  explicit LocalNameCollector(std::string_view kind) : kind_(kind) {}
  void LocalName(std::string_view, std::string& value, std::string_view kind) override {
    if (kind == kind_ && !value.empty()) names.push_back(value);
  }
  std::vector<std::string> names;

 private:
  std::string_view kind_;
};

// The type's own `accepts` decides, not a comparison of type names. It is called untested, so
// `type` must have one set.
bool Carries(const SceneObject& object, const ComponentType& type) {
  return std::any_of(object.components().begin(), object.components().end(),
                     [&](const auto& component) { return type.accepts(component.get()); });
}

// The separator is left out while the text is still empty, so two names give "a", "b" and a single
// one stands without a comma.
std::string Listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + Quoted(name);
  return text.empty() ? "none" : text;
}

}  // namespace

NeedsChecker::NeedsChecker(Component& component, const Json& fields, FieldSource source, ProblemList& problems,
                           const AssetNames* assets, std::vector<ScenePathNeed>& pathNeeds)
    : JsonFieldVisitor(fields, std::move(source), problems),
      component_(component),
      assets_(assets),
      pathNeeds_(pathNeeds) {}

const Json& NeedsChecker::PlaceOf(std::string_view name) const {
  const Json* value = ValueOf(name);
  return value ? *value : fields();
}

void NeedsChecker::AssetField(std::string_view name, std::string& value, AssetKind kind) {
  // Without an asset list there is nothing to check against, and an empty value names no asset.
  if (!assets_ || value.empty() || assets_->Has(kind, value)) return;
  std::string_view what = AssetNames::KindName(kind);
  Report(PlaceOf(name), name,
         "no " + std::string(what) + " recipe named " + Quoted(value) + DidYouMean(value, assets_->Names(kind)));
}

void NeedsChecker::TemplateField(std::string_view name, TemplateRef& ref, std::span<const ComponentType> needs) {
  const SceneObject* root = ref.get();
  if (!root) return;  // none given, or the resolver said why
  // Each type that is missing gets its own report, whereas TemplateFieldOneOf is satisfied by the
  // first match.
  for (const ComponentType& type : needs)
    if (!Carries(*root, type))
      Report(PlaceOf(name), name,
             "template " + Quoted(root->name()) + " has no " + std::string(type.name) + ", which " +
                 std::string(component_.TypeName()) + " needs on it");
}

void NeedsChecker::TemplateFieldOneOf(std::string_view name, TemplateRef& ref, std::span<const ComponentType> anyOf) {
  const SceneObject* root = ref.get();
  if (!root) return;
  // Gathered during the search but used only when no type matches: Gun and Orb give "Gun or Orb".
  std::string choices;
  for (const ComponentType& type : anyOf) {
    if (Carries(*root, type)) return;
    choices.append(choices.empty() ? "" : " or ").append(type.name);
  }
  Report(PlaceOf(name), name,
         "template " + Quoted(root->name()) + " has no " + choices + ", one of which " +
             std::string(component_.TypeName()) + " needs on it");
}

void NeedsChecker::NeedsChildren(int count, std::string_view what) {
  const SceneObject& object = component_.object();
  // The cast keeps the comparison signed, so a count of zero or less is met by an object without
  // children.
  if (static_cast<int>(object.children().size()) >= count) return;
  Report(fields(), "",
         "needs " + std::to_string(count) + (count == 1 ? " child" : " children") + " (" + std::string(what) +
             "); " + Quoted(object.name()) + " has " + std::to_string(object.children().size()));
}

void NeedsChecker::NeedsScenePath(std::string_view path, const ComponentType* type) {
  // Path and type are copied and the place is taken now, because the entry is read after this
  // checker is gone.
  pathNeeds_.push_back({std::string(path), type ? std::optional<ComponentType>(*type) : std::nullopt, At(fields(), "")});
}

void NeedsChecker::NeedsSingleton(const ComponentType& type) {
  // With an empty path the type alone says which object is meant, so here it is a reference and
  // can't be left out.
  pathNeeds_.push_back({std::string(), type, At(fields(), "")});
}

void NeedsChecker::NeedsComponent(const ComponentType& type) {
  if (Carries(component_.object(), type)) return;
  Report(fields(), "", "needs a " + std::string(type.name) + " on the same object");
}

// A name that could not be resolved is reported by the resolver already.
void NeedsChecker::NeedsTemplate(std::string_view name, const TemplateRef& ref, std::string_view what) {
  if (ref) return;
  // A missing value and an explicit null go on to the report. A value such as {"template": "Orb"}
  // that left `ref` empty stops here, so one mistake isn't listed twice.
  if (const Json* value = ValueOf(name); value && !value->is_null()) return;
  Report(fields(), name, "names no template; " + std::string(component_.TypeName()) + " needs one (" + std::string(what) + ")");
}

void NeedsChecker::NeedsAnimatorTrigger(std::string_view trigger) {
  // The triggers are found by letting the sibling components describe their fields to a collector,
  // which keeps the non-empty names of this one kind. The asking component is skipped, so it can't
  // satisfy its own need.
  LocalNameCollector triggers("trigger");
  for (const auto& component : component_.object().components())
    if (component.get() != &component_) DescribeComponentFields(*component, triggers);
  if (std::find(triggers.names.begin(), triggers.names.end(), trigger) != triggers.names.end()) return;
  Report(fields(), "",
         "sets the animator trigger " + Quoted(trigger) + ", which no Animator on " +
             Quoted(component_.object().name()) + " has (triggers there: " + Listed(triggers.names) + ")" +
             DidYouMean(trigger, triggers.names));
}

void NeedsChecker::NeedsListSize(std::string_view name, std::size_t size, std::size_t count) {
  if (size >= count) return;
  Report(PlaceOf(name), name,
         "needs at least " + std::to_string(count) + (count == 1 ? " entry" : " entries") + "; it has " +
             std::to_string(size));
}

void NeedsChecker::NeedsReferencedChild(std::string_view name, const ObjectRef& ref, std::size_t index,
                                        const ComponentType& type, std::string_view what) {
  const SceneObject* object = ref.get();
  if (!object) {
    // `index` counts from zero and the message from one: index 0 is reported as child 1.
    Report(PlaceOf(name), name, "must name an object, whose child " + std::to_string(index + 1) + " is " + std::string(what));
    return;
  }
  const SceneObject* child = object->child(index);
  if (child && Carries(*child, type)) return;
  // A null child and a child without the component share this report. Its ending tells them apart:
  // the child's name, or how many children there are.
  Report(PlaceOf(name), name,
         Quoted(object->name()) + " needs a " + std::string(type.name) + " on its child " + std::to_string(index + 1) +
             " (" + std::string(what) + ")" +
             (child ? "; " + Quoted(child->name()) + " has none" : "; it has " + std::to_string(object->childCount()) +
                                                                        (object->childCount() == 1 ? " child" : " children")));
}

void NeedsChecker::LocalName(std::string_view, std::string& value, std::string_view kind) {
  // Kept with its kind, so that a clip and a trigger of the same name are not taken for each
  // other.
  if (!value.empty()) names_.push_back({value, std::string(kind)});
}

void NeedsChecker::LocalNameUse(std::string_view name, std::string& value, std::string_view kind) {
  // The place is stored along with the name, since the report is written only in Finish.
  if (!value.empty()) uses_.push_back({value, std::string(kind), At(PlaceOf(name), name)});
}

void NeedsChecker::Finish() {
  for (NameUse& use : uses_) {
    std::vector<std::string> known;
    for (const LocalNameOf& name : names_)
      if (name.kind == use.kind) known.push_back(name.name);
    if (std::find(known.begin(), known.end(), use.name) != known.end()) continue;
    // The stored problem gets its message here. With kind "clip", a use of "runn" and the one
    // known name "run", it reads: no clip named "runn" (clips: "run"); did you mean "run"?
    use.where.message = "no " + use.kind + " named " + Quoted(use.name) + " (" + use.kind + "s: " + Listed(known) +
                        ")" + DidYouMean(use.name, known);
    // Moving empties the stored use, so Finish can run only once for a checker.
    Report(std::move(use.where));
  }
}

}  // namespace engine
