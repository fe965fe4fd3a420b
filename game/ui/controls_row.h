#pragma once
// One row of the controls panel: shows its action's key (or, on a gamepad row, its pad button)
// on the row's button; `Listen` (the button's click) waits for the next key or pad button, which
// becomes the action's unless another action or the menus hold it. Either way the panel's message
// line says what happened. While it waits the menus leave the keys and pad buttons to it; the
// other device's back (the pad's back button on a keyboard row, Escape on a gamepad row) stops
// the wait.

#include <cstdint>

#include "engine/input/gamepad_bindings.h"
#include "engine/input/gamepad_button.h"
#include "engine/input/input_state.h"
#include "engine/input/key.h"
#include "engine/input/key_bindings.h"
#include "engine/scene/behaviour.h"
#include "engine/ui/text_label.h"

namespace game {

class ControlsRow : public engine::Behaviour {
  ENGINE_COMPONENT(ControlsRow)
 public:
  engine::InputAction action = engine::InputAction::MoveUp;
  // A gamepad row binds `padAction` to a pad button; a keyboard row binds `action` to a key.
  bool gamepad = false;
  engine::PadAction padAction = engine::PadAction::Confirm;
  engine::Ref<engine::TextLabel> keyLabel;
  engine::Ref<engine::TextLabel> message;
  engine::Color refusedColor{1, 0.45f, 0.4f, 1};
  engine::Color doneColor{0.75f, 0.85f, 1, 1};

  void Describe(engine::FieldVisitor& v) override;
  void Update() override;
  void OnDisable() override { listening_ = false; }

  void Listen();
  bool listening() const { return listening_; }

 private:
  void Say(const std::string& text, engine::Color color);
  std::string ActionName() const;
  std::string BoundName() const;
  // The wait ends when the other device's back is pressed; true then.
  bool Cancelled(const engine::InputState& input);
  void TakeKey(engine::Key key);
  void TakeButton(engine::GamepadButton button);
  void Report(const std::string& refused);

  bool listening_ = false;
  // The click that starts listening may come with a key of its own (Enter): keys count from the
  // next frame.
  std::uint64_t listenFrame_ = 0;
  std::uint64_t frame_ = 0;
};

// The controls pages' own operation: every action back on its default key (or, on the gamepad
// page, its default pad button).
class ControlsReset : public engine::Behaviour {
  ENGINE_COMPONENT(ControlsReset)
 public:
  bool gamepad = false;
  engine::Ref<engine::TextLabel> message;

  void Describe(engine::FieldVisitor& v) override;
  void ResetToDefaults();
};

}  // namespace game
