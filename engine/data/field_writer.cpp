/*
 * Converts each declared field to JSON and hands it to Put, which places it in the innermost
 * target on a stack. The stack starts with the output object and grows by one while a list element
 * is written, so the same Field methods serve top-level fields and elements.
 */
#include "engine/data/field_writer.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace engine {

// Keys already in an object are kept; any other value is replaced. The writer holds a pointer to
// `out`, which has to outlive it.
FieldWriter::FieldWriter(Json& out) : targets_{&out} {
  if (!out.is_object()) out = Json::object();
}

void FieldWriter::Put(std::string_view name, Json value) {
  Json& target = *targets_.back();
  if (name.empty() && targets_.size() > 1) {
    target = std::move(value);
    return;
  }
  // A new element starts as null and turns into an object at its first named field.
  if (!target.is_object()) target = Json::object();
  target[std::string(name)] = std::move(value);
}

Json FieldWriter::Number(float value) {
  if (!std::isfinite(value)) return nullptr;
  // Widening 0.1f directly would print as 0.10000000149011612. Its shortest float text, "0.1",
  // read back as a double prints as 0.1.
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, value);
  *result.ptr = '\0';
  return std::strtod(text, nullptr);
}

Json FieldWriter::Path(ObjectRef ref) {
  SceneObject* object = ref.get();
  // Templates give null here; a TemplateRef field writes them by name instead.
  if (!object || object->isTemplate()) return nullptr;
  return object->path();
}

Json FieldWriter::ComponentReference(const ComponentRefBase& ref) {
  Component* component = ref.getBase();
  Json path = Path(ref.object());
  // Half a reference is not written: without a component or an object path the whole value is
  // null.
  if (!component || path.is_null()) return nullptr;
  return Json{{"object", std::move(path)}, {"component", std::string(component->TypeName())}};
}

void FieldWriter::Field(std::string_view name, Vec2& value) { Put(name, Json{Number(value.x), Number(value.y)}); }

void FieldWriter::Field(std::string_view name, Vec3& value) {
  Put(name, Json{Number(value.x), Number(value.y), Number(value.z)});
}

void FieldWriter::Field(std::string_view name, Color& value) {
  Put(name, Json{Number(value.r), Number(value.g), Number(value.b), Number(value.a)});
}

void FieldWriter::Field(std::string_view name, ObjectRef& ref) { Put(name, Path(ref)); }

void FieldWriter::Field(std::string_view name, TemplateRef& ref) {
  SceneObject* object = ref.get();
  Put(name, object && object->isTemplate() ? Json{{"template", object->name()}} : Json(nullptr));
}

void FieldWriter::ComponentField(std::string_view name, ComponentRefBase& ref, const ComponentType&) {
  Put(name, ComponentReference(ref));
}

// Unnamed or out-of-range values stay numbers: layer 7 with an empty name is written as 7.
void FieldWriter::EnumField(std::string_view name, int& value, EnumNames names) {
  bool named = value >= 0 && static_cast<std::size_t>(value) < names.size() && !names[value].empty();
  Put(name, named ? Json(std::string(names[value])) : Json(value));
}

void FieldWriter::Field(std::string_view name, OperationBinding& binding) {
  if (binding.operation.empty()) {
    Put(name, nullptr);  // not bound
    return;
  }
  Json data{{"target", ComponentReference(binding.target)}, {"call", binding.operation}};
  const OperationArgument& argument = binding.argument;
  // Without an argument the "arg" key is left out.
  switch (argument.kind) {
    case ArgKind::None:
      break;
    case ArgKind::Float:
      data["arg"] = Number(argument.number);
      break;
    case ArgKind::Int:
      data["arg"] = argument.integer();
      break;
    case ArgKind::String:
      data["arg"] = argument.text;
      break;
    case ArgKind::Bool:
      // A Bool argument is carried in `number`, with 0 for false.
      data["arg"] = argument.number != 0;
      break;
  }
  Put(name, std::move(data));
}

void FieldWriter::List(std::string_view name, ListAccess& list) {
  Json elements = Json::array();
  for (std::size_t i = 0; i < list.Size(); ++i) {
    // The element is a local, so its address on the stack stays valid while it is filled; the
    // pointer is popped before the element is moved away. After the loop the enclosing target is
    // innermost again and receives the list.
    Json element;
    targets_.push_back(&element);
    list.VisitElement(i, *this);
    targets_.pop_back();
    elements.push_back(std::move(element));
  }
  Put(name, std::move(elements));
}

}  // namespace engine
