/*
 * Finds the JSON value for a declared field and reports problems at the place where that value was
 * written. A field comes from the last layer that has it, else from the base fields. List pushes
 * each element onto elements_, and while that stack is not empty, ValueOf and Label work on the
 * innermost element. Base fields, layers and shadows are held by address, so their JSON must
 * outlive the visitor's use.
 */
#include "engine/data/json_field_visitor.h"

#include <algorithm>

namespace engine {

JsonFieldVisitor::JsonFieldVisitor(const Json& fields, FieldSource source, ProblemList& problems)
    : fields_(fields), source_(std::move(source)), problems_(problems) {}

void JsonFieldVisitor::AddLayer(const Json& fields, FieldSource source) {
  layers_.push_back({&fields, std::move(source)});
}

const Json* JsonFieldVisitor::ValueOf(std::string_view name) const {
  if (name.empty()) return elements_.empty() ? nullptr : elements_.back().value;
  // A shadowed field reads as left out, even where this visitor's own data gives it. Inside a list
  // neither shadows nor layers are consulted, as the list itself was already chosen.
  if (elements_.empty())
    for (const Json* shadow : shadows_)
      if (shadow->find(name) != shadow->end()) return nullptr;
  // The latest layer is asked first: with base {"radius": 1} and layers {"radius": 2}, {"speed":
  // 3}, radius is 2.
  if (elements_.empty())
    for (auto layer = layers_.rbegin(); layer != layers_.rend(); ++layer) {
      auto it = layer->fields->find(name);  // end() when the layer is not an object
      if (it != layer->fields->end()) return &*it;
    }
  const Json& holder = elements_.empty() ? fields_ : *elements_.back().value;
  if (!holder.is_object()) return nullptr;
  auto it = holder.find(name);
  return it == holder.end() ? nullptr : &*it;
}

std::string JsonFieldVisitor::Label(std::string_view name) const {
  if (elements_.empty()) return std::string(name);
  if (name.empty()) return elements_.back().label;
  return elements_.back().label + "." + std::string(name);
}

void JsonFieldVisitor::List(std::string_view name, ListAccess& list) {
  const Json* value = ValueOf(name);
  if (!value) return;
  if (!value->is_array()) {
    Report(*value, name, "expected a list, got " + Show(*value));
    return;
  }
  std::string label = Label(name);
  if (ResizesLists()) {
    // Emptied first, so that no old element keeps values the new data leaves out.
    if (ReplacesLists()) list.Resize(0);
    list.Resize(value->size());
  }
  // A visitor that doesn't resize may meet a list shorter or longer than the data's.
  std::size_t count = std::min(value->size(), list.Size());
  for (std::size_t i = 0; i < count; ++i) {
    const Json& element = (*value)[i];
    elements_.push_back({&element, label + "[" + std::to_string(i) + "]"});
    BeginElement();
    list.VisitElement(i, *this);
    EndElement(element);
    elements_.pop_back();
  }
}

void JsonFieldVisitor::Report(const Json& at, std::string_view name, std::string message, std::string_view part) {
  DataProblem problem = At(at, name, part);
  problem.message = std::move(message);
  problems_.Add(std::move(problem));
}

// LineOf gives 0 for a value of another document, which tells whose value this is. If no document
// knows it, the base source is used and the line stays 0.
const FieldSource& JsonFieldVisitor::SourceOf(const Json& at) const {
  if (layers_.empty() || (source_.document && source_.document->LineOf(at) != 0)) return source_;
  for (const Layer& layer : layers_)
    if (layer.source.document && layer.source.document->LineOf(at) != 0) return layer.source;
  return source_;
}

DataProblem JsonFieldVisitor::At(const Json& at, std::string_view name, std::string_view part) const {
  std::string field = Label(name);
  if (!part.empty()) field += "." + std::string(part);
  const FieldSource& source = SourceOf(at);
  return {.file = source.document ? source.document->file() : std::string(),
          .line = source.document ? source.document->LineOf(at) : 0,
          .objectPath = source.objectPath,
          .component = source.component,
          .field = std::move(field),
          .message = {}};
}

}  // namespace engine
