/*
 * Stores local transforms and derives world values from them through the parent chain when they
 * are read. Setters mark the object and its descendants stale, and a later read refreshes the
 * caches from the top down; world-space setters convert to local values first. The World keeps the
 * name index, the root lists and the activation state, so changes of name, active flag, parent or
 * components are passed on to it, in an order that matters.
 */
#include "engine/scene/scene_object.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/scene/world.h"

namespace engine {
namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// A divisor of 1e-12 or less in magnitude gives 0 instead of infinity, so an axis of zero scale
// still yields finite local values.
float SafeDivide(float value, float by) { return std::fabs(by) > 1e-12f ? value / by : 0.0f; }
// The same result as SafeDivide, without the division for the usual unit scale.
float Unscale(float value, float scale) { return scale == 1.0f ? value : SafeDivide(value, scale); }
}  // namespace

SceneObject::SceneObject(World& world, ObjectId id, std::string name, bool isTemplate)
    : world_(&world), id_(id), name_(std::move(name)), isTemplate_(isTemplate) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetName(std::string name) {
  // UnindexName finds the entry by the current name, so it must run before the change and
  // IndexName after it.
  world_->UnindexName(*this);
  name_ = std::move(name);
  world_->IndexName(*this);
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  world_->OnActiveChanged(*this);
}

void SceneObject::SetLocalPosition(Vec3 position) {
  localPosition_ = position;
  MarkWorldDirty();
}

void SceneObject::SetLocalRotation(float degrees) {
  localRotation_ = degrees;
  MarkWorldDirty();
}

void SceneObject::SetLocalScale(Vec3 scale) {
  localScale_ = scale;
  MarkWorldDirty();
}

// Invariant: a dirty object has only dirty descendants, so marking can stop at a dirty one; and
// an object whose children are all dirty says so, so marking can skip them too.
void SceneObject::MarkWorldDirty() {
  if (worldDirty_) return;
  worldDirty_ = true;
  if (childrenDirty_) return;
  for (SceneObject* c : children_) c->MarkWorldDirty();
  childrenDirty_ = true;
}

void SceneObject::MarkWorldClean() const {
  worldDirty_ = false;
  // The parent must forget that all its children are dirty, or its next move would skip this one
  // and leave it with an outdated cache.
  if (parent_) parent_->childrenDirty_ = false;
}

const SceneObject::WorldCache& SceneObject::world_cache() const {
  if (!worldDirty_) return cache_;
  if (parent_) {
    // Refreshes any stale ancestors first, so that no clean object is left under a dirty one.
    const WorldCache& p = parent_->world_cache();
    cache_.position = parent_->TransformPoint(localPosition_);
    cache_.rotation = p.rotation + localRotation_;
    cache_.scale = Vec3::Scale(p.scale, localScale_);
  } else {
    cache_.position = localPosition_;
    cache_.rotation = localRotation_;
    cache_.scale = localScale_;
  }
  // Most moves don't turn: keep the sine and cosine while the rotation stays.
  if (cache_.rotation != cache_.trigRotation) {
    float radians = cache_.rotation * kDegToRad;
    cache_.cos = std::cos(radians);
    cache_.sin = std::sin(radians);
    cache_.trigRotation = cache_.rotation;
  }
  MarkWorldClean();
  return cache_;
}

Vec3 SceneObject::position() const { return world_cache().position; }
float SceneObject::rotation() const { return world_cache().rotation; }
Vec3 SceneObject::lossyScale() const { return world_cache().scale; }

// Scales, then rotates, then moves; z is only scaled and moved. With the object at (10, 0), turned
// 90 degrees and scaled by 2, local (1, 0) becomes (2, 0), then (0, 2), then (10, 2).
Vec3 SceneObject::TransformPoint(Vec3 local) const {
  const WorldCache& w = world_cache();
  float x = local.x * w.scale.x, y = local.y * w.scale.y;
  return {w.position.x + w.cos * x - w.sin * y, w.position.y + w.sin * x + w.cos * y,
          w.position.z + local.z * w.scale.z};
}

// Undoes those steps in reverse order: (10, 2) in the same example gives the offset (0, 2), turned
// back (2, 0), unscaled (1, 0).
Vec3 SceneObject::InverseTransformPoint(Vec3 world) const {
  const WorldCache& w = world_cache();
  float dx = world.x - w.position.x, dy = world.y - w.position.y;
  float x = w.cos * dx + w.sin * dy, y = -w.sin * dx + w.cos * dy;
  return {Unscale(x, w.scale.x), Unscale(y, w.scale.y), Unscale(world.z - w.position.z, w.scale.z)};
}

void SceneObject::SetPosition(Vec3 position) {
  // Must be read before SetLocalPosition marks the cache. A cache that was already stale may hold
  // an old rotation and scale too, so replacing its position alone would not make it valid.
  bool cacheWasValid = !worldDirty_;
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(position) : position);
  // Moving changes only the position: keep the cached world values valid (the children are
  // marked), so that a moving object's next read costs nothing. The cache holds where the local
  // position puts the object, which is not the asked-for place under a parent of zero scale.
  if (cacheWasValid) {
    cache_.position = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    MarkWorldClean();
  }
}

void SceneObject::SetRotation(float degrees) {
  SetLocalRotation(parent_ ? degrees - parent_->rotation() : degrees);
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  // Refuses the object itself and its descendants as parent: a loop in the parent chain would make
  // the upward walks endless.
  if (parent == parent_ || parent == this || (parent && parent->IsDescendantOf(*this))) return;
  // World values depend on the old parent, so they are read before it is unlinked.
  Vec3 worldPosition = position();
  float worldRotation = rotation();
  Vec3 worldScale = lossyScale();

  DetachFromParent();
  StampLineage(++world_->hierarchyVersion_);
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
  } else {
    world_->AddRoot(*this);
  }
  if (keepWorld) {
    Vec3 parentScale = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    // Local values that reproduce the old world values: world scale 2 under a parent of scale 4
    // becomes 0.5.
    localScale_ = {SafeDivide(worldScale.x, parentScale.x), SafeDivide(worldScale.y, parentScale.y),
                   SafeDivide(worldScale.z, parentScale.z)};
    localRotation_ = parent ? worldRotation - parent->rotation() : worldRotation;
    localPosition_ = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
  }
  worldDirty_ = false;  // force the mark to reach the children
  MarkWorldDirty();
  world_->OnActiveChanged(*this);
}

void SceneObject::StampLineage(std::uint64_t stamp) {
  lineage_ = stamp;
  for (SceneObject* child : children_) child->StampLineage(stamp);
}

void SceneObject::DetachFromParent() {
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find(siblings.rbegin(), siblings.rend(), this);
    if (it != siblings.rend()) siblings.erase(std::next(it).base());
    parent_ = nullptr;
  } else {
    world_->RemoveRoot(*this);
  }
}

int SceneObject::siblingIndex() const {
  std::span<SceneObject* const> siblings = parent_ ? std::span<SceneObject* const>(parent_->children_) : world_->roots();
  auto it = std::find(siblings.begin(), siblings.end(), this);
  return static_cast<int>(it - siblings.begin());
}

void SceneObject::SetSiblingIndex(int index) {
  if (!parent_ || isTemplate_) return;
  auto& siblings = parent_->children_;
  // The index counts places after the removal: moving a to 2 in [a, b, c] leaves [b, c], then
  // gives [b, c, a]. Out-of-range values go to the nearest end.
  siblings.erase(std::find(siblings.begin(), siblings.end(), this));
  index = std::clamp(index, 0, static_cast<int>(siblings.size()));
  siblings.insert(siblings.begin() + index, this);
}

// An empty path returns this object. Each step takes the first child of that name and does not
// come back to try a later one of the same name.
SceneObject* SceneObject::FindChild(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty() && current) {
    std::size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (SceneObject* c : current->children_)
      if (c->name_ == part) {
        next = c;
        break;
      }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<SceneObject*>(current);
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* p = parent_; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

std::string SceneObject::path() const {
  std::string result = name_;
  for (const SceneObject* p = parent_; p; p = p->parent_) result = p->name_ + "/" + result;
  return result;
}

Component& SceneObject::Attach(std::unique_ptr<Component> component) {
  Component& attached = *component;
  // The owner is set and the component stored before the World is told, because OnSceneAttach and
  // OnEnable can run inside that call.
  attached.object_ = this;
  components_.push_back(std::move(component));
  world_->OnComponentAttached(*this, attached);
  return attached;
}

}  // namespace engine
