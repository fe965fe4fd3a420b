#pragma once
// A question before leaving a run: a modal dialog inside the pause panel that `Open` shows and
// `Close` hides, and that closes with the panel it sits on. What it asks and what its buttons do
// are the scene's data; its cancelling button is the Cancel shortcut, so Escape and the gamepad's
// B close it. In a practice arena, which pays and records nothing, it says `practiceText`.

#include <string>

#include "engine/engine.h"
#include "engine/ui/text_label.h"

namespace game {

class ConfirmDialog : public engine::Behaviour {
  ENGINE_COMPONENT(ConfirmDialog)
 public:
  // The label that says what happens, and what it says in a practice arena (empty: as in a run).
  engine::Ref<engine::TextLabel> message;
  std::string practiceText;

  void Describe(engine::FieldVisitor& v) override;
  void Update() override;

  void Open();
  void Close();
  bool open() const { return object().activeSelf(); }

 private:
  void SayWhatHappens();

  std::string runText;
};

}  // namespace game
