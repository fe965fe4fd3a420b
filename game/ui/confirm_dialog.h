#pragma once
// A question before leaving a run: a modal dialog inside the pause panel that `Open` shows and
// `Close` hides, and that closes with the panel it sits on. What it asks and what its buttons do
// are the scene's data; its cancelling button is the Cancel shortcut, so Escape and the gamepad's
// B close it.

#include "engine/scene/behaviour.h"
#include "engine/scene/scene_object.h"

namespace game {

class ConfirmDialog : public engine::Behaviour {
  ENGINE_COMPONENT(ConfirmDialog)
 public:
  void Describe(engine::FieldVisitor& v) override;
  void Update() override;

  void Open();
  void Close();
  bool open() const { return object().activeSelf(); }
};

}  // namespace game
