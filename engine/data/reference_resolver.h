#pragma once
// The second pass over a component's declared fields in scene data: once every object of the
// scene (or template) exists, references are pointed at their targets — an object by path
// ("Canvas/操作面板/装弹条"), a template by name ({"template": "Orb"}), a component by object
// and type ({"object": PATH, "component": "Gun"}) — and operation bindings
// ({"target": {…}, "call": "DestroyBull", "arg": 0.1}) are checked against what the target
// declares.

#include <string>
#include <string_view>

#include "engine/data/json_field_visitor.h"

namespace engine {

class Component;
class SceneObject;

// Where the references of one file lead.
class ReferenceTargets {
 public:
  // Null when there is no such object or the path is ambiguous; `why` then says which.
  virtual SceneObject* Object(std::string_view path, std::string& why) = 0;
  virtual SceneObject* Template(std::string_view name, std::string& why) = 0;

 protected:
  ~ReferenceTargets() = default;
};

class ReferenceResolver final : public JsonFieldVisitor {
 public:
  using JsonFieldVisitor::Field;

  ReferenceResolver(const Json& fields, FieldSource source, ProblemList& problems, ReferenceTargets& targets);

  void Field(std::string_view name, ObjectRef& ref) override;
  void Field(std::string_view name, TemplateRef& ref) override;
  void ComponentField(std::string_view name, ComponentRefBase& ref, const ComponentType& type) override;
  void Field(std::string_view name, OperationBinding& binding) override;

 protected:
  bool ResizesLists() const override { return false; }

 private:
  // `type` limits what the reference may name; null: any component (a binding's target).
  Component* ResolveComponent(std::string_view name, const Json& data, const ComponentType* type,
                              std::string_view part);
  // The binding's "arg", checked against what the operation takes.
  bool ReadArgument(std::string_view name, const Json& binding, ArgKind kind, std::string_view operation,
                    OperationArgument& argument);

  ReferenceTargets& targets_;
};

}  // namespace engine
