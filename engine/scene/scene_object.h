#pragma once
// A scene object: name, tag, layer, active flag, transform (local position, rotation about z in
// degrees, local scale; world values derived through the parent chain), parent, ordered children
// and components. Templates are scene objects kept outside the scene.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/scene/object_ref.h"

namespace engine {

class World;

class SceneObject {
 public:
  SceneObject(World& world, ObjectId id, std::string name, bool isTemplate);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject();

  World& world() const { return *world_; }
  ObjectId id() const { return id_; }
  ObjectRef ref() const { return ObjectRef(id_); }

  const std::string& name() const { return name_; }
  void SetName(std::string name);
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool isTemplate() const { return isTemplate_; }
  // Destroy has been asked for and not yet carried out.
  bool destroyPending() const { return destroyPending_; }

  // Transform, local.
  Vec3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 position);
  float localRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees);
  Vec3 localScale() const { return localScale_; }
  void SetLocalScale(Vec3 scale);
  // Transform, world.
  Vec3 position() const;
  void SetPosition(Vec3 position);
  float rotation() const;
  void SetRotation(float degrees);
  Vec3 lossyScale() const;
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;

  // Hierarchy.
  SceneObject* parent() const { return parent_; }
  std::span<SceneObject* const> children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // keepWorld: the world position, rotation and scale stay as they are.
  void SetParent(SceneObject* parent, bool keepWorld = true);
  int siblingIndex() const;
  void SetSiblingIndex(int index);
  // A descendant by relative path ("操作面板/装弹条"), active or not.
  SceneObject* FindChild(std::string_view path) const;
  bool IsDescendantOf(const SceneObject& ancestor) const;
  // Changes whenever this object or an ancestor is re-parented, so that what was looked up
  // along the parent chain (a collider's rigid body) is known to hold while it stays the same.
  std::uint64_t lineage() const { return lineage_; }
  // "Canvas/操作面板/装弹条".
  std::string path() const;

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& result = *component;
    Attach(std::move(component));
    return result;
  }
  Component& AddComponent(std::unique_ptr<Component> component) { return Attach(std::move(component)); }
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* typed = ComponentTypes::Cast<T>(c.get())) return typed;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  std::span<const std::unique_ptr<Component>> components() const { return components_; }

 private:
  friend class World;
  struct WorldCache {
    Vec3 position;
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    float cos = 1, sin = 0;
    float trigRotation = 0;  // the rotation that cos and sin belong to
  };

  Component& Attach(std::unique_ptr<Component> component);
  void MarkWorldDirty();
  void MarkWorldClean() const;
  const WorldCache& world_cache() const;
  void DetachFromParent();
  void StampLineage(std::uint64_t stamp);

  World* world_;
  ObjectId id_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool isTemplate_;
  bool destroyPending_ = false;
  bool dying_ = false;  // being destroyed right now

  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  mutable WorldCache cache_;
  mutable bool worldDirty_ = true;
  // Every child is dirty, so marking this object need not visit them: an object that moves
  // every frame under children nobody reads stays cheap to move.
  mutable bool childrenDirty_ = false;

  std::uint32_t nameSlot_ = 0;  // place in the world's list of objects of this name
  SceneObject* parent_ = nullptr;
  std::uint64_t lineage_ = 0;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (SceneObject* c : children_)
    if (T* found = c->GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

}  // namespace engine
