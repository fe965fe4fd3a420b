#pragma once
// The scene's trigger physics, run once per frame while the scaled frame time is above 0:
// integrate rigid bodies, find the trigger overlaps and dispatch OnTriggerEnter / Stay / Exit to
// the behaviours of both objects in a stable order. Contacts are gathered first and dispatched
// after; a collider destroyed or deactivated meanwhile is skipped.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/collision_matrix.h"
#include "engine/physics/trigger_proxy.h"

namespace engine {

class RigidBody;
class TriggerCollider;
class SceneObject;
class World;
class Behaviour;
class TriggerWorld;

// The trigger world is held by pointer: its grids are the physics' own business, and a change to
// them recompiles only the physics, not everything that sees the engine.
class TriggerSystem {
 public:
  TriggerSystem();
  TriggerSystem(const TriggerSystem&) = delete;
  TriggerSystem& operator=(const TriggerSystem&) = delete;
  ~TriggerSystem();

  void Register(RigidBody& body);
  void Unregister(RigidBody& body);
  void Register(TriggerCollider& collider);
  void Unregister(TriggerCollider& collider);
  // After the collider or body was enabled or disabled, or its object (de)activated.
  void RefreshLive(const TriggerCollider& collider);
  void RefreshLive(const RigidBody& body);

  CollisionMatrix& matrix() { return matrix_; }
  // Every collider looks for its rigid body again (re-parenting is noticed without it).
  void InvalidateBodies() { ++bodyVersion_; }

  void Step(const World& scene, float dt);
  void Clear();

  std::size_t colliderCount() const { return colliders_.size() - freeSlots_.size(); }
  std::size_t contactCount() const;

 private:
  struct Slot {
    TriggerCollider* collider = nullptr;
    std::uint32_t generation = 0;
    bool live = false;  // enabled on an active object
    bool objectActive = false;
  };

  void Integrate(float dt);
  void GatherProxies();
  // The colliders in the subtree look for their body again: one joined above them.
  static void StaleBodies(SceneObject& object);
  void Dispatch();
  // How many events ahead of the dispatch its memory is asked for.
  static constexpr std::size_t kPrefetchColliders = 8, kPrefetchListeners = 4;
  void PrefetchColliders(const TriggerEvent& event) const;
  void PrefetchListeners(const TriggerEvent& event) const;
  TriggerCollider* Resolve(std::uint64_t userData) const;
  // Whether a behaviour of an on-demand collider's object wants its stays this step.
  static bool Seeks(const TriggerCollider& collider);
  RigidBody* BodyOf(TriggerCollider& collider);
  bool LiveSlot(std::uint64_t userData) const { return colliders_[userData & 0xffffffffu].live; }
  bool ActiveSlot(std::uint64_t userData) const { return colliders_[userData & 0xffffffffu].objectActive; }
  void Notify(TriggerCollider& self, TriggerCollider& other, TriggerEventKind kind);
  void NotifyWithBody(TriggerCollider& self, TriggerCollider& other, TriggerEventKind kind);
  static void NotifyObject(SceneObject& object, TriggerCollider& other, TriggerEventKind kind);
  static void Call(Behaviour& behaviour, TriggerCollider& other, TriggerEventKind kind);
  static void CallListener(const TriggerCollider& self, std::uint8_t listener, TriggerCollider& other,
                           TriggerEventKind kind);
  void CollectListeners(TriggerCollider& self, std::uint64_t attachVersion);
  bool ListenersStillHold(const TriggerCollider& self) const;

  std::vector<RigidBody*> bodies_;
  std::vector<std::uint8_t> bodyLive_;  // per body: enabled on an active object
  std::vector<Slot> colliders_;
  std::vector<std::uint32_t> freeSlots_;
  std::vector<TriggerProxy> proxies_;
  std::unique_ptr<TriggerWorld> triggerWorld_;
  const World* scene_ = nullptr;  // the scene of the step under way
  CollisionMatrix matrix_;
  std::uint64_t bodyVersion_ = 1;
};

}  // namespace engine
