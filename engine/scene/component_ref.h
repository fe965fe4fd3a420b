#pragma once
// A handle to a component: valid while its object exists. Components are never removed from a
// living object, so the object's handle decides.

#include <string_view>

#include "engine/scene/object_ref.h"

namespace engine {

class Component;

// What a component reference may point at, for scene data and remapping.
struct ComponentType {
  std::string_view name;
  bool (*accepts)(const Component*);
};

class ComponentRefBase {
 public:
  ComponentRefBase() = default;
  ComponentRefBase(ObjectRef object, Component* component) : object_(object), component_(component) {}

  Component* getBase() const { return object_ ? component_ : nullptr; }
  ObjectRef object() const { return object_; }
  void Reset(ObjectRef object, Component* component) {
    object_ = object;
    component_ = component;
  }

 private:
  ObjectRef object_;
  Component* component_ = nullptr;
};

template <class T>
class Ref : public ComponentRefBase {
 public:
  Ref() = default;
  Ref(T* component);  // NOLINT: defined in component.h where T's owner is known

  T* get() const { return static_cast<T*>(getBase()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }

  static ComponentType Type() {
    return {T::kTypeName, [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }};
  }
};

}  // namespace engine
