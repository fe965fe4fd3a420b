#pragma once
// One row of the controls panel: shows its action's key on the row's button; `Listen` (the
// button's click) waits for the next key, which becomes the action's key unless another action
// or the menus hold it. Either way the panel's message line says what happened.

#include <cstdint>

#include "engine/engine.h"
#include "engine/input/key_bindings.h"
#include "engine/ui/text_label.h"

namespace game {

class ControlsRow : public engine::Behaviour {
  ENGINE_COMPONENT(ControlsRow)
 public:
  engine::InputAction action = engine::InputAction::MoveUp;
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

  bool listening_ = false;
  // The click that starts listening may come with a key of its own (Enter): keys count from the
  // next frame.
  std::uint64_t listenFrame_ = 0;
  std::uint64_t frame_ = 0;
};

// The controls panel's own operation: every action back on its default key.
class ControlsReset : public engine::Behaviour {
  ENGINE_COMPONENT(ControlsReset)
 public:
  engine::Ref<engine::TextLabel> message;

  void Describe(engine::FieldVisitor& v) override;
  void ResetToDefaults();
};

}  // namespace game
