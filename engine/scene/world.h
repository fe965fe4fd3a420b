#pragma once
// The scene: every scene object and template, their look-ups, copying, activation and deferred
// destruction, and the bookkeeping that drives the behaviours' hooks.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/type_context.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/component_index.h"
#include "engine/scene/scene_object.h"

namespace engine {

class Engine;

class World {
 public:
  // `engine`: the engine that runs this world (null for a world of its own, as the data check
  // builds); its behaviours reach it through engine().
  explicit World(Engine* engine = nullptr);
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // The world that handles resolve against (the running engine's).
  static World* Current();
  static void SetCurrent(World* world);

  Engine* engine() const { return engine_; }
  // What lives as long as this world, by type (its cameras, a count the game keeps).
  TypeContext& context() { return context_; }
  const TypeContext& context() const { return context_; }
  // The scene's one behaviour of class T, as the component index finds it (null: there is none).
  // Const: looking up only remembers the answer.
  template <class T>
  T* Instance() const {
    return components_.Instance<T>();
  }
  // Scaled seconds on its engine's clock (delayed destructions fall due by it); 0 without one.
  double scaledTime() const;

  // A new scene object, active, at the end of `parent`'s children or of the roots. A child of a
  // template belongs to the template.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  // A new template root, kept outside the scene: never found by look-ups, never updated.
  SceneObject& CreateTemplate(std::string name);

  SceneObject* Resolve(ObjectId id) const;

  // Look-ups. Find: the first active scene object with that name in hierarchy order.
  // FindPath: "Canvas/操作面板/装弹条" from a root, active or not.
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindPath(std::string_view path) const;
  SceneObject* FindTemplate(std::string_view name) const;
  std::span<SceneObject* const> roots() const { return roots_; }
  std::span<SceneObject* const> templates() const { return templates_; }
  // The first behaviour of class T on an active object, in hierarchy order (it may be disabled).
  template <class T>
  T* FindBehaviour() const;

  // What a copy's name gains, and a name with every such suffix taken off (a copy of a copy is
  // "Slime(Clone)(Clone)"; its original is "Slime").
  static constexpr std::string_view kCopySuffix = "(Clone)";
  static std::string OriginalName(std::string_view name);

  // Deep copy; references into the copied subtree point to the copy. The copy is named
  // original + kCopySuffix. This overload keeps the original's local transform under `parent`.
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  // Places the copy at a world position and rotation, then parents it keeping both.
  SceneObject& Instantiate(const SceneObject& original, Vec3 position, float rotation,
                           SceneObject* parent = nullptr);

  // Takes effect at the end of the frame, or after `delay` scaled seconds.
  void Destroy(SceneObject& object, float delay = 0);
  // Carries out the destructions that are due (end of frame).
  void ProcessDestroys(double scaledTime);
  // Removes every object and template at once (scene change, shutdown).
  void Clear();
  // True the first time a diagnostic with this key is reported since the scene was last
  // cleared, so that a problem found every frame is logged once.
  bool FirstReport(std::string_view key);

  // Frame phases.
  void RunStarts();
  void RunUpdates();

  std::size_t objectCount() const { return liveObjects_; }
  // Whether `a` comes before `b` in hierarchy order (roots in order, depth first).
  static bool PrecedesInHierarchy(const SceneObject& a, const SceneObject& b);
  // Counts re-parentings, so that systems caching parent look-ups know when to refresh.
  std::uint64_t hierarchyVersion() const { return hierarchyVersion_; }
  // Counts components joining the scene, so that systems caching an object's behaviours know
  // when to look again (components are never removed from a living object).
  std::uint64_t attachVersion() const { return attachVersion_; }
  // Counts objects that were asked to be destroyed or went, so that a holder of handles knows
  // whether any of them may have gone since it last looked.
  std::uint64_t destroyVersion() const { return destroyVersion_; }

 private:
  friend class SceneObject;
  std::unordered_set<std::string> reported_;
  friend class Behaviour;

  struct Slot {
    std::unique_ptr<SceneObject> object;
    std::uint32_t generation = 0;
  };
  struct DelayedDestroy {
    ObjectRef object;
    double due;
  };
  class Remapper;

  SceneObject& NewObject(std::string name, bool isTemplate);
  SceneObject& CopySubtree(const SceneObject& source, SceneObject* parent, std::vector<std::pair<const SceneObject*, SceneObject*>>& copies);
  SceneObject& FinishInstantiate(SceneObject& copy, std::vector<std::pair<const SceneObject*, SceneObject*>>& copies);

  // Hook bookkeeping.
  void OnComponentAttached(SceneObject& object, Component& component);
  void OnActiveChanged(SceneObject& object);
  void PropagateActive(SceneObject& root, bool active);
  static void CollectActivation(SceneObject& object, bool active, std::vector<SceneObject*>& changed);
  void PlaceCopy(SceneObject& copy, SceneObject* parent);
  void CompactUpdateOrder();
  void MarkUpdatable(const Behaviour& behaviour);
  static void MarkDying(SceneObject& object);
  void RefreshBehaviour(Behaviour& behaviour);
  void Unregister(Behaviour& behaviour);

  void AddRoot(SceneObject& object);
  void RemoveRoot(SceneObject& object);
  void IndexName(SceneObject& object);
  void UnindexName(SceneObject& object);
  void DestroyNow(SceneObject& object);
  void FreeSubtree(SceneObject& object);
  template <class T>
  static T* FindBehaviourIn(SceneObject& object);

  std::vector<Slot> slots_;
  std::vector<std::uint32_t> freeSlots_;
  std::size_t liveObjects_ = 0;
  std::vector<SceneObject*> roots_;
  std::vector<SceneObject*> templates_;
  // Looked up by string_view without building a string: names are looked up every frame.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>> byName_;

  std::vector<Behaviour*> updateOrder_;  // creation order; null where a behaviour left
  // A bit per slot of updateOrder_: live and started. The update walks these words and reads
  // only the behaviours it runs, not the thousands resting in pools.
  std::vector<std::uint64_t> updatable_;
  std::size_t vacantUpdateSlots_ = 0;
  std::vector<Behaviour*> awaitingStart_;
  std::vector<Behaviour*> startBatch_;
  std::vector<ObjectRef> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  // One list per nesting depth of activation (a hook may activate other objects); a deque, so
  // that growing it never moves the lists of the calls still running.
  std::deque<std::vector<SceneObject*>> scratch_;
  std::size_t scratchDepth_ = 0;
  std::uint64_t hierarchyVersion_ = 0;
  std::uint64_t attachVersion_ = 0;
  std::uint64_t destroyVersion_ = 0;
  bool clearing_ = false;
  Engine* engine_;
  TypeContext context_;
  mutable ComponentIndex components_{*this};
};

template <class T>
T* World::FindBehaviourIn(SceneObject& object) {
  if (!object.activeInHierarchy()) return nullptr;
  if (T* found = object.GetComponent<T>()) return found;
  for (SceneObject* child : object.children())
    if (T* found = FindBehaviourIn<T>(*child)) return found;
  return nullptr;
}

template <class T>
T* World::FindBehaviour() const {
  for (SceneObject* root : roots_)
    if (T* found = FindBehaviourIn<T>(*root)) return found;
  return nullptr;
}

}  // namespace engine
