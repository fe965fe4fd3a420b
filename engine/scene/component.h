#pragma once
// A component lives on one scene object and declares its fields for scene data.

#include <cstdint>
#include <memory>
#include <string_view>
#include <type_traits>

#include "engine/scene/component_ref.h"
#include "engine/scene/component_types.h"
#include "engine/scene/field_visitor.h"

namespace engine {

class SceneObject;
class Behaviour;
class Engine;
class TriggerCollider;

// Which trigger hooks (enter 1, stay 2, exit 4) class T overrides of those every behaviour has:
// a hook T neither declares nor inherits from a class between it and Behaviour is the empty
// one, and the trigger system does not call it. A hook out of reach here (declared private)
// counts as heard; non-behaviours hear none.
template <class T>
constexpr std::uint8_t TriggerHooksOf() {
  using Empty = void (Behaviour::*)(TriggerCollider&);
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return 0;
  } else {
    std::uint8_t hooks = 7;
    if constexpr (requires { &T::OnTriggerEnter; })
      if (std::is_same_v<decltype(&T::OnTriggerEnter), Empty>) hooks = static_cast<std::uint8_t>(hooks & ~1u);
    if constexpr (requires { &T::OnTriggerStay; })
      if (std::is_same_v<decltype(&T::OnTriggerStay), Empty>) hooks = static_cast<std::uint8_t>(hooks & ~2u);
    if constexpr (requires { &T::OnTriggerExit; })
      if (std::is_same_v<decltype(&T::OnTriggerExit), Empty>) hooks = static_cast<std::uint8_t>(hooks & ~4u);
    return hooks;
  }
}

// Put in the public part of every concrete component class, also one derived from another
// concrete class: its type name (the name scene data uses), its number for lookups by class and
// the copy that template instantiation makes.
#define ENGINE_COMPONENT(Type)                                                         \
 public:                                                                               \
  static constexpr std::string_view kTypeName = #Type;                                 \
  std::string_view TypeName() const override { return kTypeName; }                     \
  std::uint32_t TypeIndex() const override {                                           \
    return ::engine::ComponentTypes::IndexOf<Type>();                                  \
  }                                                                                    \
  std::unique_ptr<::engine::Component> Clone() const override {                        \
    return std::make_unique<Type>(*this);                                              \
  }                                                                                    \
  std::uint8_t TriggerHooks() const override { return ::engine::TriggerHooksOf<Type>(); }

class Component {
 public:
  Component() = default;
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  virtual std::string_view TypeName() const = 0;
  virtual std::uint32_t TypeIndex() const = 0;
  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual void Describe(FieldVisitor&) {}
  // The trigger hooks this class overrides (see TriggerHooksOf); every one for a class without
  // ENGINE_COMPONENT, which is called as it always was.
  virtual std::uint8_t TriggerHooks() const { return 7; }
  // Non-null for behaviours; saves a cast in the engine's loops.
  Behaviour* AsBehaviour() const { return behaviour_; }

  SceneObject& object() const { return *object_; }
  SceneObject* objectPtr() const { return object_; }
  // The engine that runs its object's world: how a behaviour reaches the time, the tweens, the
  // random streams and the store. Only for a component on an engine's object.
  Engine& engine() const;
  // The same, or null off an object or in a world no engine runs (the data check's).
  Engine* enginePtr() const;
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);

 protected:
  virtual void OnEnabledChanged() {}
  // Engine components hook into the systems that drive them: called when the component joins
  // or leaves the scene (never for templates), and after its object's active-in-hierarchy changed.
  virtual void OnSceneAttach() {}
  virtual void OnSceneDetach() {}
  virtual void OnActivationChanged() {}

 private:
  friend class SceneObject;
  friend class World;
  friend class Behaviour;
  friend class ComponentIndex;
  SceneObject* object_ = nullptr;
  Behaviour* behaviour_ = nullptr;
  bool enabled_ = true;
  std::uint32_t indexSlot_ = 0;  // place among the scene's components of its class
};

template <class T>
T* ComponentTypes::Cast(Component* component) {
  if constexpr (std::is_same_v<T, Component>) {
    return component;
  } else if constexpr (!std::is_base_of_v<Component, T>) {
    return dynamic_cast<T*>(component);
  } else {
    const std::uint32_t index = component->TypeIndex();
    if (index >= kCapacity) return dynamic_cast<T*>(component);
    std::atomic<std::uint8_t>& answer = AnswersFor<T>()[index];
    switch (answer.load(std::memory_order_relaxed)) {
      case kIsA:
        return static_cast<T*>(component);
      case kIsNot:
        return nullptr;
      default:
        break;
    }
    T* cast = dynamic_cast<T*>(component);
    // Only a component of the very class its number was given to answers for that number.
    const std::type_info* numberedType = TypeOf(index);
    if (numberedType && *numberedType == typeid(*component)) answer.store(cast ? kIsA : kIsNot, std::memory_order_relaxed);
    return cast;
  }
}

template <class T>
Ref<T>::Ref(T* component)
    : ComponentRefBase(component ? ObjectRef(component->objectPtr()) : ObjectRef(), component) {}

}  // namespace engine
