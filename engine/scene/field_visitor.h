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
#include "engine/scene/scene_path.h"

namespace engine {

class FieldVisitor;
class SceneObject;

// Allowed numeric range of a field, where the field has one.
struct NumberRange {
  double min;
  double max;
};

// Names of an enum's values, in the order of their integer values starting at 0.
using EnumNames = std::span<const std::string_view>;

// What a string field names, when the frontend resolves it: a sprite or a sound recipe.
enum class AssetKind { Sprite, Sound };

// The components that a referenced template's root must carry for the code that uses it:
// v.Field("bullet", bullet, engine::Needs<子弹>{}).
template <class... T>
struct Needs {};
// The components of which a referenced template's root must carry at least one (a spawner's
// template is an enemy or a formation): v.Field("enemy", enemy, engine::NeedsOneOf<Enemy, 敌人阵>{}).
template <class... T>
struct NeedsOneOf {};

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
  // A string naming a sprite or a sound recipe (an empty string names nothing).
  virtual void AssetField(std::string_view name, std::string& value, AssetKind) { Field(name, value); }
  // A template reference whose root must carry every component type of `needs`.
  virtual void TemplateField(std::string_view name, TemplateRef& ref, std::span<const ComponentType> needs) {
    (void)needs;
    Field(name, ref);
  }
  // A template reference whose root must carry at least one component type of `anyOf`.
  virtual void TemplateFieldOneOf(std::string_view name, TemplateRef& ref, std::span<const ComponentType> anyOf) {
    (void)anyOf;
    Field(name, ref);
  }

  // Requirements the code has on the data, declared in Describe beside the fields and checked by
  // the data check; loading, copying and dumping ignore them.
  // The object needs at least `count` children; `what` says what they are for ("the muzzle").
  virtual void NeedsChildren(int count, std::string_view what) {
    (void)count;
    (void)what;
  }
  // Every scene holding this component must hold `path` (from a root), carrying a component of
  // `type` when given.
  virtual void NeedsScenePath(std::string_view path, const ComponentType* type) {
    (void)path;
    (void)type;
  }
  // The object's own components must include one of `type` (another behaviour it drives).
  virtual void NeedsComponent(const ComponentType& type) { (void)type; }
  // Every scene holding this component must hold exactly one object carrying a component of
  // `type`: the singleton the code fetches with Instance<T>().
  virtual void NeedsSingleton(const ComponentType& type) { (void)type; }
  // The template field `name` must name a template: the code uses it whenever it may be asked
  // to; `what` says what it is for.
  virtual void NeedsTemplate(std::string_view name, const TemplateRef& ref, std::string_view what) {
    (void)name;
    (void)ref;
    (void)what;
  }
  // The object's Animator must know this trigger (the code sets it).
  virtual void NeedsAnimatorTrigger(std::string_view trigger) { (void)trigger; }
  // The list field `name` must hold at least `count` entries; it holds `size`.
  virtual void NeedsListSize(std::string_view name, std::size_t size, std::size_t count) {
    (void)name;
    (void)size;
    (void)count;
  }
  // The object that the reference field `name` names must exist and have a child at `index`
  // carrying a component of `type`; `what` says what that child is for.
  virtual void NeedsReferencedChild(std::string_view name, const ObjectRef& ref, std::size_t index,
                                    const ComponentType& type, std::string_view what) {
    (void)name;
    (void)ref;
    (void)index;
    (void)type;
    (void)what;
  }

  // Names that fields of one component give and use among themselves (an animator's clips and
  // triggers): LocalName gives `value` as a name of `kind`; LocalNameUse must name one of the
  // component's names of that kind (an empty string names nothing).
  virtual void LocalName(std::string_view name, std::string& value, std::string_view kind) {
    (void)kind;
    Field(name, value);
  }
  virtual void LocalNameUse(std::string_view name, std::string& value, std::string_view kind) {
    (void)kind;
    Field(name, value);
  }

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
  // A list of whole numbers, each within `range`.
  void Field(std::string_view name, std::vector<std::int32_t>& list, NumberRange range);

  template <class... T>
  void Field(std::string_view name, TemplateRef& ref, Needs<T...>) {
    static const ComponentType types[] = {Ref<T>::Type()...};
    TemplateField(name, ref, types);
  }
  template <class... T>
  void Field(std::string_view name, TemplateRef& ref, NeedsOneOf<T...>) {
    static const ComponentType types[] = {Ref<T>::Type()...};
    TemplateFieldOneOf(name, ref, types);
  }
  template <class... T>
  void Field(std::string_view name, std::vector<TemplateRef>& list, Needs<T...>);
  void AssetField(std::string_view name, std::vector<std::string>& list, AssetKind kind);

  // Declares a looked-up path (see ScenePath).
  template <class T>
  void LooksUp(const ScenePath<T>& where) {
    if constexpr (std::is_same_v<T, SceneObject>) {
      NeedsScenePath(where.path, nullptr);
    } else {
      static const ComponentType type = Ref<T>::Type();
      NeedsScenePath(where.path, &type);
    }
  }
  template <class T>
  void NeedsReferencedChild(std::string_view name, const ObjectRef& ref, std::size_t index, std::string_view what) {
    static const ComponentType type = Ref<T>::Type();
    NeedsReferencedChild(name, ref, index, type, what);
  }
  template <class T>
  void NeedsComponent() {
    static const ComponentType type = Ref<T>::Type();
    NeedsComponent(type);
  }
  template <class T>
  void NeedsSingleton() {
    static const ComponentType type = Ref<T>::Type();
    NeedsSingleton(type);
  }
};

// A list whose elements are visited through a callback (for lists with a declared meaning).
template <class T, class VisitOne>
class CallbackListAccess final : public ListAccess {
 public:
  CallbackListAccess(std::vector<T>& list, VisitOne visit) : list_(list), visit_(visit) {}
  std::size_t Size() const override { return list_.size(); }
  void Resize(std::size_t size) override { list_.resize(size); }
  void VisitElement(std::size_t index, FieldVisitor& visitor) override { visit_(visitor, list_[index]); }

 private:
  std::vector<T>& list_;
  VisitOne visit_;
};

template <class... T>
void FieldVisitor::Field(std::string_view name, std::vector<TemplateRef>& list, Needs<T...> needs) {
  auto visitOne = [needs](FieldVisitor& visitor, TemplateRef& ref) { visitor.Field(std::string_view{}, ref, needs); };
  CallbackListAccess<TemplateRef, decltype(visitOne)> access(list, visitOne);
  List(name, access);
}

inline void FieldVisitor::AssetField(std::string_view name, std::vector<std::string>& list, AssetKind kind) {
  auto visitOne = [kind](FieldVisitor& visitor, std::string& value) {
    visitor.AssetField(std::string_view{}, value, kind);
  };
  CallbackListAccess<std::string, decltype(visitOne)> access(list, visitOne);
  List(name, access);
}

inline void FieldVisitor::Field(std::string_view name, std::vector<std::int32_t>& list, NumberRange range) {
  auto visitOne = [range](FieldVisitor& visitor, std::int32_t& value) {
    visitor.Field(std::string_view{}, value, range);
  };
  CallbackListAccess<std::int32_t, decltype(visitOne)> access(list, visitOne);
  List(name, access);
}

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
