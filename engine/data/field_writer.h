#pragma once
// Writes declared fields as scene data: each field by name into a JSON object, in the order
// they are declared, with references written the way the loader reads them — an object by path,
// a template as {"template": NAME}, a component as {"object": PATH, "component": TYPE}, a
// binding as {"target": …, "call": …, "arg": …} (null while unbound). Floats are written as the
// shortest decimal that reads back to the same float.

#include <string_view>
#include <vector>

#include "engine/data/json_document.h"
#include "engine/scene/field_visitor.h"

namespace engine {

class FieldWriter final : public FieldVisitor {
 public:
  using FieldVisitor::Field;
  using FieldVisitor::Operation;

  // `out` becomes (or stays) a JSON object that receives the fields. A list's element is a
  // plain value, or an object of the fields its type declares.
  explicit FieldWriter(Json& out);

  void Field(std::string_view name, bool& value) override { Put(name, value); }
  void Field(std::string_view name, std::int32_t& value, const NumberRange*) override { Put(name, value); }
  void Field(std::string_view name, float& value, const NumberRange*) override { Put(name, Number(value)); }
  void Field(std::string_view name, std::string& value) override { Put(name, value); }
  void Field(std::string_view name, Vec2& value) override;
  void Field(std::string_view name, Vec3& value) override;
  void Field(std::string_view name, Color& value) override;
  void Field(std::string_view name, ObjectRef& ref) override;
  void Field(std::string_view name, TemplateRef& ref) override;
  void ComponentField(std::string_view name, ComponentRefBase& ref, const ComponentType&) override;
  void EnumField(std::string_view name, int& value, EnumNames names) override;
  void Field(std::string_view name, OperationBinding& binding) override;
  void List(std::string_view name, ListAccess& list) override;

  // The shortest decimal that reads back as the same float; null for NaN and infinities.
  static Json Number(float value);
  static Json Path(ObjectRef ref);
  static Json ComponentReference(const ComponentRefBase& ref);

 private:
  // Into the element being written (unnamed: the element itself), or the fields.
  void Put(std::string_view name, Json value);

  std::vector<Json*> targets_;  // the fields, then the list elements being written, innermost last
};

}  // namespace engine
