#pragma once
// Game logic attached to a scene object, driven by the engine's hooks:
//  OnEnable  — at once whenever the behaviour becomes enabled on an object active in the
//              hierarchy (inside Instantiate of an active template, at every SetActive(true));
//  Start     — once, after the first OnEnable and before the first Update, never in the middle
//              of the step that created the object;
//  Update    — once per frame while enabled on an active object;
//  OnTrigger* — trigger contacts of the object's colliders;
//  OnDisable — when it stops being enabled and active (also before destruction).
// Its sequences stop when its object is deactivated or destroyed.

#include <cstdint>

#include "engine/scene/component.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_owner.h"
#include "engine/sequence/sequence_scheduler.h"

namespace engine {

class TriggerCollider;

class Behaviour : public Component {
 public:
  Behaviour() { behaviour_ = this; }
  Behaviour(const Behaviour& other) : Component(other) { behaviour_ = this; }
  ~Behaviour() override;

  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnTriggerEnter(TriggerCollider&) {}
  virtual void OnTriggerStay(TriggerCollider&) {}
  virtual void OnTriggerExit(TriggerCollider&) {}
  // Asked at each step of an on-demand collider of this object: whether this behaviour wants
  // the collider's stays now.
  virtual bool WantsStays() const { return true; }

  // Runs the sequence's first pass now, up to its first wait.
  SequenceHandle StartSequence(Sequence sequence);
  void StopSequence(SequenceHandle handle);
  void StopAllSequences();

  // Enabled, on an object active in the hierarchy, and its OnEnable has run.
  bool isActiveAndEnabled() const { return live_; }
  bool started() const { return started_; }

 protected:
  void OnEnabledChanged() override;

 private:
  friend class World;
  SequenceOwner sequences_;
  bool live_ = false;
  bool started_ = false;
  bool awaitingStart_ = false;
  std::int32_t updateSlot_ = -1;
};

}  // namespace engine
