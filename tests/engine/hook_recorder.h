/*
 * Writes hooks as "object:hook" lines, such as "A:enter B", so that a test can compare the order
 * of events across several objects in one list.
 */
#pragma once
// A behaviour that writes every hook it receives into a shared log, for timing tests.

#include <string>
#include <vector>

#include "engine/physics/trigger_collider.h"
#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace engine::testing {

class HookRecorder : public Behaviour {
  ENGINE_COMPONENT(HookRecorder)
 public:
  // The default of null lets the behaviour be created without arguments; it then records nothing.
  explicit HookRecorder(std::vector<std::string>* log = nullptr) : log_(log) {}

  void OnEnable() override { Write("enable"); }
  void OnDisable() override { Write("disable"); }
  void Start() override { Write("start"); }
  void Update() override { Write("update"); }
  // For the trigger hooks the name before the colon is this object's and the one after the verb is
  // the other's.
  void OnTriggerEnter(TriggerCollider& other) override { Write("enter " + other.object().name()); }
  void OnTriggerStay(TriggerCollider& other) override { Write("stay " + other.object().name()); }
  void OnTriggerExit(TriggerCollider& other) override { Write("exit " + other.object().name()); }

 private:
  void Write(const std::string& what) {
    if (log_) log_->push_back(object().name() + ":" + what);
  }
  // Borrowed: the list belongs to the test and has to live as long as hooks may still arrive.
  std::vector<std::string>* log_;
};

}  // namespace engine::testing
