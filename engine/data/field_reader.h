#pragma once
// The first pass over the declared fields of a component (or of a scene object) in scene data:
// every plain value is read and checked — type, range, enum name. References are left to the
// second pass (ReferenceResolver), once everything they may point at exists. Finish reports
// the keys that name no declared field.

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_field_visitor.h"

namespace engine {

class FieldReader final : public JsonFieldVisitor {
 public:
  using JsonFieldVisitor::Field;

  // `reservedKeys`: keys of the JSON object that are not fields ("type", "children"…).
  FieldReader(const Json& fields, FieldSource source, ProblemList& problems,
              std::vector<std::string_view> reservedKeys = {});

  void Field(std::string_view name, bool& value) override;
  void Field(std::string_view name, std::int32_t& value, const NumberRange* range) override;
  void Field(std::string_view name, float& value, const NumberRange* range) override;
  void Field(std::string_view name, std::string& value) override;
  void Field(std::string_view name, Vec2& value) override;
  void Field(std::string_view name, Vec3& value) override;
  void Field(std::string_view name, Color& value) override;
  void Field(std::string_view name, ObjectRef&) override { Declare(name); }
  void Field(std::string_view name, TemplateRef&) override { Declare(name); }
  void ComponentField(std::string_view name, ComponentRefBase&, const ComponentType&) override { Declare(name); }
  void EnumField(std::string_view name, int& value, EnumNames names) override;
  void Field(std::string_view name, OperationBinding&) override { Declare(name); }
  void Operation(std::string_view name, ArgKind, OperationRef) override;
  void List(std::string_view name, ListAccess& list) override;

  // Reports every key that is neither a declared field nor reserved.
  void Finish();
  // A list the data gives replaces the one there as a whole (a change over a base template's
  // list), instead of being read over its elements.
  void ReplaceLists() { replacesLists_ = true; }

 protected:
  bool ResizesLists() const override { return true; }
  bool ReplacesLists() const override { return replacesLists_; }
  void BeginElement() override { declared_.emplace_back(); }
  void EndElement(const Json& element) override;

 private:
  // Notes the field as declared and returns its value in the data, if any.
  const Json* Declare(std::string_view name);
  bool ReadNumber(std::string_view name, const Json& value, double& number);
  bool InRange(std::string_view name, const Json& value, double number, const NumberRange* range);
  bool ReadVector(std::string_view name, const Json& value, float* out, std::size_t minSize, std::size_t maxSize);
  // Keys of `object` that `declared` lacks; at the top, reserved keys and operations aside.
  void ReportUnknownKeys(const Json& object, const std::vector<std::string>& declared, bool top);

  std::vector<std::string_view> reserved_;
  std::vector<std::vector<std::string>> declared_{1};  // the fields' names; one more per list element
  std::vector<std::string> operations_;
  bool replacesLists_ = false;
};

}  // namespace engine
