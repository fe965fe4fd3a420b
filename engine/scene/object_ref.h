#pragma once
// Generational handles to scene objects. A handle never dangles: once its object is destroyed
// it reads as empty, so `if (ref)` is the existence test. A pooled object that is reused keeps
// its handle; a destroyed one is never mistaken for a newer object in the same slot.

#include <cstdint>

namespace engine {

class SceneObject;

struct ObjectId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;  // 0 = no object
  constexpr bool operator==(const ObjectId&) const = default;
};

class ObjectRef {
 public:
  ObjectRef() = default;
  explicit ObjectRef(ObjectId id) : id_(id) {}
  ObjectRef(const SceneObject* object);  // NOLINT: a live object converts to its handle

  SceneObject* get() const;
  SceneObject* operator->() const { return get(); }
  SceneObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return id_; }
  bool operator==(const ObjectRef& o) const { return id_ == o.id_; }

 private:
  ObjectId id_;
};

// A reference to a template object (kept outside the scene). Same handle, distinct type so that
// scene data can tell a template name from a scene path.
class TemplateRef {
 public:
  TemplateRef() = default;
  TemplateRef(const SceneObject* object) : ref_(object) {}  // NOLINT
  explicit TemplateRef(ObjectRef ref) : ref_(ref) {}

  SceneObject* get() const { return ref_.get(); }
  SceneObject* operator->() const { return get(); }
  SceneObject& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectRef object() const { return ref_; }
  bool operator==(const TemplateRef& o) const { return ref_ == o.ref_; }

 private:
  ObjectRef ref_;
};

}  // namespace engine
