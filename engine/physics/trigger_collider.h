#pragma once
// A trigger collider: reports overlaps (enter, stay, exit) to the behaviours of its object. Its
// size follows the object's world scale. TriggerCircle and TriggerBox are the shapes.

#include <array>
#include <cstdint>

#include "engine/math/vector.h"
#include "engine/physics/trigger_proxy.h"
#include "engine/scene/component.h"

namespace engine {

class RigidBody;
class Behaviour;

class TriggerCollider : public Component {
 public:
  // The name a component reference to any trigger collider carries in scene data.
  static constexpr std::string_view kTypeName = "TriggerCollider";

  Vec2 offset;

  // The proxy for this step, in world terms.
  virtual void FillProxy(TriggerProxy& proxy) const = 0;

  // An on-demand collider is asked, not told: it has no enter or exit, and its stays are looked
  // for only at the steps where a behaviour of its object wants them (Behaviour::WantsStays),
  // then reported in the order they always have. A wide range that only looks for its first
  // partner costs nothing while it has one. Two on-demand colliders never meet.
  void SetOnDemand(bool onDemand) { onDemand_ = onDemand; }
  bool onDemand() const { return onDemand_; }

 protected:
  void DescribeOffset(FieldVisitor& v) { v.Field("offset", offset); }
  void OnEnabledChanged() override { LiveChanged(); }
  void OnActivationChanged() override { LiveChanged(); }
  void OnSceneAttach() override;
  void OnSceneDetach() override;

 private:
  friend class TriggerSystem;
  void LiveChanged();
  std::uint32_t slot_ = 0;
  std::uint32_t epoch_ = 0;
  bool onDemand_ = false;
  RigidBody* body_ = nullptr;
  // The body look-up above holds while the system's body version (bumped when a body leaves)
  // and the object's lineage stay as they were; bodyChanges_ counts the look-ups made.
  std::uint64_t bodyVersion_ = 0, bodyLineage_ = 0;
  std::uint32_t bodyChanges_ = 0;
  // The behaviours that hear this collider's contacts: its object's, then those of the body's
  // object when the body sits on an ancestor. Kept together, so that a contact reads one or
  // two cache lines of the collider and nothing of its object or body.
  static constexpr std::size_t kMaxListeners = 8;
  std::uint64_t listenerAttachVersion_ = 0;
  std::uint32_t listenerBodyChanges_ = 0;  // bodyChanges_ when the listeners were gathered
  std::uint8_t ownListeners_ = 0, listenerCount_ = 0;
  bool listenersOverflow_ = false;
  bool bodyElsewhere_ = false;  // the body sits on an ancestor
  // The components of the object and of the body's object when the listeners were gathered:
  // components never leave a living object, so the same counts mean the same listeners.
  std::uint32_t ownComponents_ = 0, bodyComponents_ = 0;
  std::array<Behaviour*, kMaxListeners> listeners_{};
  std::array<std::uint8_t, kMaxListeners> listenerHooks_{};  // the hooks each overrides
};

class TriggerCircle : public TriggerCollider {
  ENGINE_COMPONENT(TriggerCircle)
 public:
  float radius = 0.5f;

  void Describe(FieldVisitor& v) override {
    v.Field("radius", radius, NumberRange{0, 100000});
    DescribeOffset(v);
  }
  void FillProxy(TriggerProxy& proxy) const override;
  // The radius in world units: scaled by the larger of the object's world x and y scale.
  float worldRadius() const;
};

class TriggerBox : public TriggerCollider {
  ENGINE_COMPONENT(TriggerBox)
 public:
  Vec2 size{1, 1};

  void Describe(FieldVisitor& v) override {
    v.Field("size", size);
    DescribeOffset(v);
  }
  void FillProxy(TriggerProxy& proxy) const override;
};

}  // namespace engine
