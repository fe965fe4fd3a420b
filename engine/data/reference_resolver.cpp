/*
 * Points the reference fields of a component at built objects, following what its data says. The
 * overloads take the same course: no value changes nothing, null clears the field, a wrong shape
 * is reported, and then ReferenceTargets looks up the object or template. Component fields and the
 * targets of bindings share ResolveComponent. A field is assigned only after everything about its
 * value has passed, so a failure leaves the earlier value whole.
 */
#include "engine/data/reference_resolver.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/scene/operation_invoker.h"
#include "engine/scene/scene_object.h"

namespace engine {
namespace {

constexpr std::string_view kComponentShape = "expected {\"object\": PATH, \"component\": TYPE} or null";
constexpr std::string_view kBindingShape =
    "expected {\"target\": {\"object\": PATH, \"component\": TYPE}, \"call\": OPERATION, \"arg\": VALUE}";

// Has a component describe itself and keeps just the operation names, for the message that lists
// what could have been called.
class OperationLister final : public FieldVisitor {
 public:
  using FieldVisitor::Field;
  using FieldVisitor::Operation;
  void Operation(std::string_view name, ArgKind, OperationRef) override {
    names += (names.empty() ? "" : ", ") + std::string(name);
  }
  std::string names;
};

std::string OperationsOf(Component& component) {
  OperationLister lister;
  component.Describe(lister);
  return lister.names.empty() ? "none" : lister.names;
}

std::string_view KindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None:
      return "no argument";
    case ArgKind::Float:
      return "a number";
    case ArgKind::Int:
      return "a whole number";
    case ArgKind::String:
      return "a string";
    case ArgKind::Bool:
      return "true or false";
  }
  // Reached only by a value outside the enum. The switch has no default, so that a compiler can
  // warn when a new kind lacks a case.
  return "?";
}

// Catches a misspelt optional key, which would otherwise be ignored. Missing keys are the callers'
// to test, and so is that the value is an object, since only an object's iterators have keys.
bool HasOnlyKeys(const Json& object, std::initializer_list<std::string_view> keys) {
  for (auto it = object.begin(); it != object.end(); ++it)
    if (std::find(keys.begin(), keys.end(), it.key()) == keys.end()) return false;
  return true;
}

}  // namespace

ReferenceResolver::ReferenceResolver(const Json& fields, FieldSource source, ProblemList& problems,
                                     ReferenceTargets& targets)
    : JsonFieldVisitor(fields, std::move(source), problems), targets_(targets) {}

// An explicit null clears what a base template's data pointed the field at.
void ReferenceResolver::Field(std::string_view name, ObjectRef& ref) {
  const Json* data = ValueOf(name);
  // A missing value differs from null: the field keeps what it already holds.
  if (!data) return;
  if (data->is_null()) {
    ref = ObjectRef();
    return;
  }
  if (!data->is_string()) {
    Report(*data, name, "expected an object path or null, got " + Show(*data));
    return;
  }
  std::string why;
  SceneObject* target = targets_.Object(data->get_ref<const std::string&>(), why);
  if (!target) {
    Report(*data, name, why);
    return;
  }
  ref = ObjectRef(target);
}

void ReferenceResolver::Field(std::string_view name, TemplateRef& ref) {
  const Json* data = ValueOf(name);
  if (!data) return;
  if (data->is_null()) {
    ref = TemplateRef();
    return;
  }
  // The size is part of the shape, so {"template": "Orb", "x": 1} is refused as well.
  const Json* templateName =
      data->is_object() && data->size() == 1 && data->contains("template") ? &(*data)["template"] : nullptr;
  if (!templateName || !templateName->is_string()) {
    Report(*data, name, "expected {\"template\": NAME} or null, got " + Show(*data));
    return;
  }
  std::string why;
  // With the targets of SceneBuilder this may build the template on the spot, which adds
  // components to its queue of pending references.
  SceneObject* target = targets_.Template(templateName->get_ref<const std::string&>(), why);
  if (!target) {
    Report(*templateName, name, why);
    return;
  }
  ref = TemplateRef(target);
}

void ReferenceResolver::ComponentField(std::string_view name, ComponentRefBase& ref, const ComponentType& type) {
  const Json* data = ValueOf(name);
  if (!data) return;
  if (data->is_null()) {
    ref.Reset(ObjectRef(), nullptr);
    return;
  }
  // The object is taken from the component that was found, so the two halves of the reference
  // can't disagree.
  if (Component* target = ResolveComponent(name, *data, &type, {})) ref.Reset(ObjectRef(target->objectPtr()), target);
}

// Reports its own failures and then returns null, so callers just stop. `part` names the piece of
// the field's value that the report is about, such as "target".
Component* ReferenceResolver::ResolveComponent(std::string_view name, const Json& data, const ComponentType* type,
                                               std::string_view part) {
  const Json* path = data.is_object() && data.contains("object") ? &data["object"] : nullptr;
  const Json* typeName = data.is_object() && data.contains("component") ? &data["component"] : nullptr;
  // "component" may be left out only when the field itself says which type it takes. A binding's
  // target comes without a type and so has to name one.
  bool shapeOk = path && path->is_string() && (!typeName || typeName->is_string()) &&
                 HasOnlyKeys(data, {"object", "component"}) && (typeName || type);
  if (!shapeOk) {
    Report(data, name, std::string(kComponentShape) + ", got " + Show(data), part);
    return nullptr;
  }
  std::string why;
  SceneObject* object = targets_.Object(path->get_ref<const std::string&>(), why);
  if (!object) {
    Report(*path, name, why, part);
    return nullptr;
  }
  std::string_view wanted = typeName ? std::string_view(typeName->get_ref<const std::string&>()) : type->name;
  // The first match settles it: of two components with the wanted name, the earlier one is taken.
  for (const auto& component : object->components()) {
    // Without a type name, the first component the field takes (a base type has no components
    // of its own name).
    bool named = typeName ? component->TypeName() == wanted : type->accepts && type->accepts(component.get());
    if (!named) continue;
    // Matters only for a written type name; without one, `accepts` has already made the choice
    // above.
    if (type && type->accepts && !type->accepts(component.get())) {
      Report(data, name, "takes a " + std::string(type->name) + ", not a " + std::string(wanted), part);
      return nullptr;
    }
    return component.get();
  }
  Report(typeName ? *typeName : data, name, "\"" + path->get<std::string>() + "\" has no " + std::string(wanted), part);
  return nullptr;
}

void ReferenceResolver::Field(std::string_view name, OperationBinding& binding) {
  const Json* data = ValueOf(name);
  if (!data) return;
  if (data->is_null()) {
    binding = OperationBinding();
    return;
  }
  // The tests run in this order because "call" can be indexed only once the value is known to be
  // an object that has it. "arg" is allowed but not demanded, as the operation decides whether it
  // is needed.
  bool shapeOk = data->is_object() && data->contains("target") && data->contains("call") &&
                 (*data)["call"].is_string() && HasOnlyKeys(*data, {"target", "call", "arg"});
  if (!shapeOk) {
    Report(*data, name, std::string(kBindingShape) + ", got " + Show(*data));
    return;
  }
  Component* target = ResolveComponent(name, (*data)["target"], nullptr, "target");
  if (!target) return;
  const auto& operation = (*data)["call"].get_ref<const std::string&>();
  ArgKind kind = ArgKind::None;
  // The lookup also fills `kind`, which then decides how "arg" is read.
  if (!OperationInvoker::Find(*target, operation, kind)) {
    Report((*data)["call"], name,
           std::string(target->TypeName()) + " has no operation \"" + operation +
               "\"; operations: " + OperationsOf(*target),
           "call");
    return;
  }
  OperationArgument argument;
  if (!ReadArgument(name, *data, kind, operation, argument)) return;
  binding.target.Reset(ObjectRef(target->objectPtr()), target);
  binding.operation = operation;
  binding.argument = std::move(argument);
}

bool ReferenceResolver::ReadArgument(std::string_view name, const Json& binding, ArgKind kind,
                                     std::string_view operation, OperationArgument& argument) {
  auto arg = binding.find("arg");
  const Json* data = arg == binding.end() ? nullptr : &*arg;
  argument.kind = kind;
  bool ok = false;
  switch (kind) {
    case ArgKind::None:
      // An operation without an argument accepts a missing "arg" as well as a null one.
      ok = !data || data->is_null();
      break;
    case ArgKind::Float:
      // Tested after narrowing: 1e39 is a finite double but beyond the range of a float, so it is
      // refused.
      ok = data && data->is_number() && std::isfinite(static_cast<float>(data->get<double>()));
      if (ok) argument.number = static_cast<float>(data->get<double>());
      break;
    case ArgKind::Int:
      // A number written as 2.0 is not an integer here and is refused. The range is compared as
      // doubles, which hold both 32-bit limits exactly: 2147483647 passes and 2147483648 does not.
      ok = data && data->is_number_integer() && data->get<double>() >= std::numeric_limits<std::int32_t>::min() &&
           data->get<double>() <= std::numeric_limits<std::int32_t>::max();
      if (ok) argument.number = static_cast<float>(data->get<std::int64_t>());
      break;
    case ArgKind::String:
      ok = data && data->is_string();
      if (ok) argument.text = data->get<std::string>();
      break;
    case ArgKind::Bool:
      ok = data && data->is_boolean();
      if (ok) argument.number = data->get<bool>() ? 1.0f : 0.0f;
      break;
  }
  if (!ok) {
    std::string got = data ? Show(*data) : std::string("nothing");
    // A missing "arg" has no line of its own, so the binding's line is given instead.
    Report(data ? *data : binding, name,
           std::string(operation) + " takes " + std::string(KindName(kind)) + ", got " + got, "arg");
  }
  return ok;
}

}  // namespace engine
