#pragma once
// Common ground of the visitors that read a component's declared fields from scene data: the
// JSON value of a field (or of the list element being visited) and problems reported at it. A
// list's elements are plain values, or objects whose fields the element type declares by name
// (an animator's clips).

#include <string>
#include <string_view>
#include <vector>

#include "engine/data/json_document.h"
#include "engine/data/problem_list.h"
#include "engine/scene/field_visitor.h"

namespace engine {

// Where the fields being read come from.
struct FieldSource {
  const JsonDocument* document = nullptr;
  std::string objectPath;
  std::string component;
};

class JsonFieldVisitor : public FieldVisitor {
 public:
  using FieldVisitor::Field;
  using FieldVisitor::Operation;

  // `fields` is the JSON object holding the fields by name.
  JsonFieldVisitor(const Json& fields, FieldSource source, ProblemList& problems);

  // Values that another file gives over `fields` (a variant's or an instance's entry for the
  // same component): a field is taken from the last layer that gives it, and a problem at one of
  // a layer's values is reported in that layer's file.
  void AddLayer(const Json& fields, FieldSource source);
  // Fields that a later layer gives anew: this visitor leaves them to that layer's pass.
  void ShadowBy(const Json& laterFields) { shadows_.push_back(&laterFields); }

  void List(std::string_view name, ListAccess& list) override;

 protected:
  // The value given for a field: the list element being visited for an unnamed field, else the
  // key of that name in the element (inside a list) or in the fields; null when the data leaves
  // the field out.
  const Json* ValueOf(std::string_view name) const;
  // Around each element of a list, while it is the one being visited.
  virtual void BeginElement() {}
  virtual void EndElement(const Json&) {}
  // `part` narrows the field ("target" of a binding).
  void Report(const Json& at, std::string_view name, std::string message, std::string_view part = {});
  // Where a problem at `at` with the field `name` would be reported, without its message.
  DataProblem At(const Json& at, std::string_view name, std::string_view part = {}) const;
  void Report(DataProblem problem) { problems_.Add(std::move(problem)); }
  // Reads lists to their length in the data (first pass) or visits what is already there.
  virtual bool ResizesLists() const = 0;
  // With ResizesLists: a list in the data starts from fresh elements instead of those there.
  virtual bool ReplacesLists() const { return false; }

  const Json& fields() const { return fields_; }

  static std::string Show(const Json& value) { return JsonDocument::Show(value); }

 private:
  struct Element {
    const Json* value;
    std::string label;  // "onClick[2]"
  };
  // "onClick[2]", "clips[0].frameRate", "radius".
  std::string Label(std::string_view name) const;

  struct Layer {
    const Json* fields;
    FieldSource source;
  };
  // The source whose document holds `at`.
  const FieldSource& SourceOf(const Json& at) const;

  const Json& fields_;
  FieldSource source_;
  std::vector<Layer> layers_;
  std::vector<const Json*> shadows_;
  ProblemList& problems_;
  std::vector<Element> elements_;
};

}  // namespace engine
