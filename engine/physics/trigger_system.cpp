#include "engine/physics/trigger_system.h"

#include <algorithm>

#include "engine/core/prefetch.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_collider.h"
#include "engine/physics/trigger_world.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace engine {
namespace {
std::uint64_t Pack(std::uint32_t slot, std::uint32_t generation) {
  return (static_cast<std::uint64_t>(generation) << 32) | slot;
}
}  // namespace

TriggerSystem::TriggerSystem() : triggerWorld_(std::make_unique<TriggerWorld>()) {}

TriggerSystem::~TriggerSystem() = default;

std::size_t TriggerSystem::contactCount() const { return triggerWorld_->PairCount(); }

void TriggerSystem::Register(RigidBody& body) {
  body.slot_ = bodies_.size();
  bodies_.push_back(&body);
  bodyLive_.push_back(0);
  RefreshLive(body);
  StaleBodies(body.object());
}

void TriggerSystem::RefreshLive(const RigidBody& body) {
  if (body.slot_ >= bodies_.size() || bodies_[body.slot_] != &body) return;
  bodyLive_[body.slot_] = body.enabled() && body.object().activeInHierarchy();
}

void TriggerSystem::StaleBodies(SceneObject& object) {
  for (const auto& component : object.components())
    if (auto* collider = ComponentTypes::Cast<TriggerCollider>(component.get())) collider->bodyVersion_ = 0;
  for (SceneObject* child : object.children()) StaleBodies(*child);
}

// Swap-remove: the integration order of bodies doesn't matter, removal must stay O(1). A body
// leaves only with its object, whose colliders go too; every collider looks again all the same.
void TriggerSystem::Unregister(RigidBody& body) {
  if (body.slot_ >= bodies_.size() || bodies_[body.slot_] != &body) return;
  bodies_[body.slot_] = bodies_.back();
  bodyLive_[body.slot_] = bodyLive_.back();
  bodies_[body.slot_]->slot_ = body.slot_;
  bodies_.pop_back();
  bodyLive_.pop_back();
  ++bodyVersion_;
}

void TriggerSystem::Register(TriggerCollider& collider) {
  std::uint32_t slot;
  if (!freeSlots_.empty()) {
    slot = freeSlots_.back();
    freeSlots_.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(colliders_.size());
    colliders_.emplace_back();
  }
  colliders_[slot].collider = &collider;
  ++colliders_[slot].generation;
  collider.slot_ = slot;
  collider.bodyVersion_ = 0;
  // A copy arrives with its original's caches: gather its own listeners at its first contact.
  collider.listenerAttachVersion_ = 0;
  collider.listenerBodyChanges_ = collider.bodyChanges_ - 1;
  RefreshLive(collider);
}

void TriggerSystem::RefreshLive(const TriggerCollider& collider) {
  Slot& slot = colliders_[collider.slot_];
  if (slot.collider != &collider) return;
  slot.objectActive = collider.object().activeInHierarchy();
  slot.live = slot.objectActive && collider.enabled();
}

void TriggerSystem::Unregister(TriggerCollider& collider) {
  Slot& slot = colliders_[collider.slot_];
  if (slot.collider != &collider) return;
  slot.collider = nullptr;
  slot.live = slot.objectActive = false;
  ++slot.generation;
  freeSlots_.push_back(collider.slot_);
}

void TriggerSystem::Clear() {
  triggerWorld_->Clear();
}

RigidBody* TriggerSystem::BodyOf(TriggerCollider& collider) {
  const SceneObject& object = collider.object();
  if (collider.bodyVersion_ != bodyVersion_ || collider.bodyLineage_ != object.lineage()) {
    RigidBody* body = nullptr;
    for (const SceneObject* o = &object; o && !body; o = o->parent()) body = o->GetComponent<RigidBody>();
    // A body leaves only with its object and the colliders below it, so a live collider's old
    // body is alive: the same address is the same body.
    if (body != collider.body_) ++collider.bodyChanges_;
    collider.body_ = body;
    collider.bodyVersion_ = bodyVersion_;
    collider.bodyLineage_ = object.lineage();
  }
  return collider.body_;
}

void TriggerSystem::Integrate(float dt) {
  for (std::size_t i = 0; i < bodies_.size(); ++i)
    if (bodyLive_[i]) bodies_[i]->Integrate(dt);
}

void TriggerSystem::GatherProxies() {
  proxies_.clear();
  for (std::uint32_t i = 0; i < colliders_.size(); ++i) {
    TriggerCollider* collider = colliders_[i].collider;
    if (!collider || !colliders_[i].live) continue;
    TriggerProxy& proxy = proxies_.emplace_back();
    collider->FillProxy(proxy);
    proxy.id = i;
    proxy.epoch = collider->epoch_;
    proxy.userData = Pack(i, colliders_[i].generation);
    proxy.layer = static_cast<std::uint8_t>(std::clamp(collider->object().layer(), 0, CollisionMatrix::kLayerCount - 1));
    proxy.hasBody = BodyOf(*collider) != nullptr;
    proxy.onDemand = collider->onDemand_;
    proxy.seeking = proxy.onDemand && Seeks(*collider);
  }
}

bool TriggerSystem::Seeks(const TriggerCollider& collider) {
  for (const auto& component : collider.object().components())
    if (const Behaviour* behaviour = component->AsBehaviour();
        behaviour && (behaviour->TriggerHooks() & (1u << static_cast<unsigned>(TriggerEventKind::Stay))) &&
        behaviour->WantsStays())
      return true;
  return false;
}

TriggerCollider* TriggerSystem::Resolve(std::uint64_t userData) const {
  auto slot = static_cast<std::uint32_t>(userData & 0xffffffffu);
  auto generation = static_cast<std::uint32_t>(userData >> 32);
  if (slot >= colliders_.size() || colliders_[slot].generation != generation) return nullptr;
  return colliders_[slot].collider;
}

void TriggerSystem::NotifyObject(SceneObject& object, TriggerCollider& other, TriggerEventKind kind) {
  auto components = object.components();
  for (std::size_t i = 0; i < components.size(); ++i)
    if (Behaviour* behaviour = components[i]->AsBehaviour()) Call(*behaviour, other, kind);
}

void TriggerSystem::CollectListeners(TriggerCollider& self, std::uint64_t attachVersion) {
  self.listenerAttachVersion_ = attachVersion;
  self.listenerBodyChanges_ = self.bodyChanges_;
  self.listenerCount_ = self.ownListeners_ = 0;
  self.listenersOverflow_ = false;
  auto collect = [&](const SceneObject& object) {
    for (const auto& component : object.components())
      if (Behaviour* behaviour = component->AsBehaviour()) {
        if (self.listenerCount_ == TriggerCollider::kMaxListeners) {
          self.listenersOverflow_ = true;
          return;
        }
        self.listenerHooks_[self.listenerCount_] = behaviour->TriggerHooks();
        self.listeners_[self.listenerCount_++] = behaviour;
      }
  };
  collect(self.object());
  self.ownListeners_ = self.listenerCount_;
  RigidBody* body = self.body_;
  self.bodyElsewhere_ = body && body->objectPtr() != self.objectPtr();
  if (self.bodyElsewhere_) collect(body->object());
  self.ownComponents_ = static_cast<std::uint32_t>(self.object().components().size());
  self.bodyComponents_ = self.bodyElsewhere_ ? static_cast<std::uint32_t>(body->object().components().size()) : 0;
}

// After components joined the scene somewhere: the listeners hold unless they joined this
// collider's object or its body's.
bool TriggerSystem::ListenersStillHold(const TriggerCollider& self) const {
  if (self.listenerBodyChanges_ != self.bodyChanges_ || self.object().components().size() != self.ownComponents_) return false;
  return !self.bodyElsewhere_ || self.body_->object().components().size() == self.bodyComponents_;
}

// A listener's call, passed over when its class leaves the hook empty: it would do nothing, and
// reading the behaviour is a miss per contact for a crowd.
inline void TriggerSystem::CallListener(const TriggerCollider& self, std::uint8_t listener, TriggerCollider& other,
                                        TriggerEventKind kind) {
  if (self.listenerHooks_[listener] & (1u << static_cast<unsigned>(kind))) Call(*self.listeners_[listener], other, kind);
}

inline void TriggerSystem::Call(Behaviour& behaviour, TriggerCollider& other, TriggerEventKind kind) {
  if (!behaviour.isActiveAndEnabled()) return;
  switch (kind) {
    case TriggerEventKind::Enter: behaviour.OnTriggerEnter(other); break;
    case TriggerEventKind::Stay: behaviour.OnTriggerStay(other); break;
    case TriggerEventKind::Exit: behaviour.OnTriggerExit(other); break;
  }
}

// The usual contact: the collider's own behaviours, without a body elsewhere or more behaviours
// than the cache holds. Inlined into the dispatch loop, it costs a few instructions per side.
inline void TriggerSystem::Notify(TriggerCollider& self, TriggerCollider& other, TriggerEventKind kind) {
  // Read from the world each time (a hook may add behaviours), not through the object, whose
  // memory the cached listeners spare us.
  std::uint64_t attachVersion = scene_->attachVersion();
  if (self.listenerAttachVersion_ != attachVersion || self.listenerBodyChanges_ != self.bodyChanges_) {
    if (ListenersStillHold(self)) self.listenerAttachVersion_ = attachVersion;
    else CollectListeners(self, attachVersion);
  }
  if (self.listenersOverflow_ || self.bodyElsewhere_) {
    NotifyWithBody(self, other, kind);
    return;
  }
  for (std::uint8_t i = 0; i < self.ownListeners_; ++i) CallListener(self, i, other, kind);
}

void TriggerSystem::NotifyWithBody(TriggerCollider& self, TriggerCollider& other, TriggerEventKind kind) {
  // A body on an ancestor hears its children's contacts too, if its object is still active
  // after the collider's own behaviours heard them.
  auto bodyHears = [&] { return self.bodyElsewhere_ && self.body_->object().activeInHierarchy(); };
  if (self.listenersOverflow_) {
    NotifyObject(self.object(), other, kind);
    if (bodyHears()) NotifyObject(self.body_->object(), other, kind);
    return;
  }
  for (std::uint8_t i = 0; i < self.ownListeners_; ++i) CallListener(self, i, other, kind);
  if (bodyHears())
    for (std::uint8_t i = self.ownListeners_; i < self.listenerCount_; ++i) CallListener(self, i, other, kind);
}

// The colliders of an event, and then their first listeners, are asked for a few events ahead:
// they lie scattered over the heap, and their misses would otherwise come one after another.
void TriggerSystem::PrefetchColliders(const TriggerEvent& event) const {
  if (TriggerCollider* a = Resolve(event.userDataA)) Prefetch(&a->listenerAttachVersion_);
  if (TriggerCollider* b = Resolve(event.userDataB)) Prefetch(&b->listenerAttachVersion_);
}

// Only a listener that hears the event's kind is read; it will most likely read the other
// side's object (its tag, its components), so that is asked for too.
void TriggerSystem::PrefetchListeners(const TriggerEvent& event) const {
  const unsigned kind = 1u << static_cast<unsigned>(event.kind);
  TriggerCollider* a = Resolve(event.userDataA);
  TriggerCollider* b = Resolve(event.userDataB);
  if (!a || !b) return;
  auto ask = [kind](const TriggerCollider& self, const TriggerCollider& other) {
    if (self.listenerCount_ == 0 || (self.listenerHooks_[0] & kind) == 0) return;
    Prefetch(self.listeners_[0]);
    Prefetch(other.objectPtr());
  };
  ask(*a, *b);
  ask(*b, *a);
}

void TriggerSystem::Dispatch() {
  std::span<const TriggerEvent> events = triggerWorld_->Events();
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (i + kPrefetchColliders < events.size()) PrefetchColliders(events[i + kPrefetchColliders]);
    if (i + kPrefetchListeners < events.size()) PrefetchListeners(events[i + kPrefetchListeners]);
    const TriggerEvent& event = events[i];
    TriggerCollider* a = Resolve(event.userDataA);
    TriggerCollider* b = Resolve(event.userDataB);
    if (!a || !b) continue;  // one side is gone: nothing to report it with
    if (event.kind == TriggerEventKind::Exit) {
      // A side whose collider was switched off still hears it, as long as its object is active.
      if (ActiveSlot(event.userDataA)) Notify(*a, *b, event.kind);
      if (ActiveSlot(event.userDataB)) Notify(*b, *a, event.kind);
      continue;
    }
    // A hook earlier in this dispatch may have switched either side off.
    auto bothLive = [&] { return LiveSlot(event.userDataA) && LiveSlot(event.userDataB); };
    if (bothLive()) Notify(*a, *b, event.kind);
    if (bothLive()) Notify(*b, *a, event.kind);
  }
}

void TriggerSystem::Step(const World& scene, float dt) {
  scene_ = &scene;
  Integrate(dt);
  GatherProxies();
  triggerWorld_->Step(proxies_, matrix_);
  Dispatch();
}

}  // namespace engine
