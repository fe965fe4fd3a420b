/*
 * Lets the bot play through the engine's input until a person presses something. The bot's pushes
 * reach the same callbacks as the person's, so botPushing_ marks the span in which a press is the
 * bot's own.
 */
#include "app/attract_mode.h"

#include "engine/engine.h"
#include "engine/input/input_state.h"

namespace app {

AttractMode::AttractMode(autoplay::AutoPlayer bot) : bot_(std::move(bot)) { bot_.SetPlayAgain(true); }

void AttractMode::Drive(engine::Engine& engine) {
  // Joins the listeners once, on the first call; until then Heard returns early for want of an
  // engine.
  if (!engine_) {
    engine_ = &engine;
    engine.input().AddListener(this);
  }
  if (personTookOver_) return;
  botPushing_ = true;
  bot_.Think(engine.world(), engine.viewport(), engine.input());
  botPushing_ = false;
}

// A press that the bot did not make is the person's: the bot lets go and stops.
void AttractMode::Heard(bool pressed) {
  if (botPushing_ || personTookOver_ || !pressed || !engine_) return;
  personTookOver_ = true;
  botPushing_ = true;
  bot_.LetGo(engine_->input());
  botPushing_ = false;
}

void AttractMode::OnKey(engine::Key, bool down) { Heard(down); }
void AttractMode::OnMouseButton(int, bool down) { Heard(down); }
void AttractMode::OnMouseScreen(engine::Vec2) {}
void AttractMode::OnPointer(int, engine::Vec2, engine::PointerPhase phase) { Heard(phase == engine::PointerPhase::Down); }
// A stick back at its centre counts as a release, not a press.
void AttractMode::OnJoystick(std::string_view, engine::Vec2 value) { Heard(value != engine::Vec2{}); }
void AttractMode::OnGamepadButton(engine::GamepadButton, bool down) { Heard(down); }
void AttractMode::OnFocusLost() {}

}  // namespace app
