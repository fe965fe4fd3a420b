#pragma once
// Every component declares its fields once, in Describe(FieldVisitor&). One declaration serves
// loading scene data, remapping references when a template is copied, and dumping the live scene.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/component_ref.h"
#include "engine/scene/object_ref.h"
#include "engine/scene/operation.h"

namespace engine {

class FieldVisitor;

// Allowed numeric range of a field, where the field has one.
struct NumberRange {
  double min;
  double max;
};

// Names of an enum's values, in the order of their integer values starting at 0.
using EnumNames = std::span<const std::string_view>;

// Type-erased access to a list field.
class ListAccess {
 public:
  virtual std::size_t Size() const = 0;
  virtual void Resize(std::size_t size) = 0;
  virtual void VisitElement(std::size_t index, FieldVisitor& visitor) = 0;

 protected:
  ~ListAccess() = default;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  virtual void Field(std::string_view, bool&) {}
  virtual void Field(std::string_view, std::int32_t&, const NumberRange* = nullptr) {}
  virtual void Field(std::string_view, float&, const NumberRange* = nullptr) {}
  virtual void Field(std::string_view, std::string&) {}
  virtual void Field(std::string_view, Vec2&) {}
  virtual void Field(std::string_view, Vec3&) {}
  virtual void Field(std::string_view, Color&) {}
  virtual void Field(std::string_view, ObjectRef&) {}
  virtual void Field(std::string_view, TemplateRef&) {}
  virtual void ComponentField(std::string_view, ComponentRefBase&, const ComponentType&) {}
  virtual void EnumField(std::string_view, int&, EnumNames) {}
  virtual void Field(std::string_view, OperationBinding&) {}
  // A callable operation with the kind of argument it takes.
  virtual void Operation(std::string_view, ArgKind, OperationRef) {}
  // Lists: by default every element is visited with an empty name.
  virtual void List(std::string_view name, ListAccess& list);

  void Field(std::string_view name, std::int32_t& value, NumberRange range) { Field(name, value, &range); }
  void Field(std::string_view name, float& value, NumberRange range) { Field(name, value, &range); }

  // v.Operation("Hide", ArgKind::None, [&](const OperationArgument&) { Hide(); });
  template <class F>
    requires std::is_invocable_v<F&, const OperationArgument&>
  void Operation(std::string_view name, ArgKind kind, F&& call) {
    Operation(name, kind, OperationRef(call));
  }

  template <class T>
  void Field(std::string_view name, Ref<T>& ref) {
    ComponentField(name, ref, Ref<T>::Type());
  }

  template <class E>
    requires std::is_enum_v<E>
  void Field(std::string_view name, E& value, EnumNames names) {
    int asInt = static_cast<int>(value);
    EnumField(name, asInt, names);
    value = static_cast<E>(asInt);
  }

  template <class T>
  void Field(std::string_view name, std::vector<T>& list);
};

template <class T>
class VectorAccess final : public ListAccess {
 public:
  explicit VectorAccess(std::vector<T>& list) : list_(list) {}
  std::size_t Size() const override { return list_.size(); }
  void Resize(std::size_t size) override { list_.resize(size); }
  void VisitElement(std::size_t index, FieldVisitor& visitor) override {
    if constexpr (std::is_same_v<T, bool>) {
      bool value = list_[index];
      visitor.Field(std::string_view{}, value);
      list_[index] = value;
    } else {
      visitor.Field(std::string_view{}, list_[index]);
    }
  }

 private:
  std::vector<T>& list_;
};

template <class T>
void FieldVisitor::Field(std::string_view name, std::vector<T>& list) {
  VectorAccess<T> access(list);
  List(name, access);
}

inline void FieldVisitor::List(std::string_view, ListAccess& list) {
  for (std::size_t i = 0; i < list.Size(); ++i) list.VisitElement(i, *this);
}

}  // namespace engine
