#include "app/attract_mode.h"

#include "engine/engine.h"
#include "engine/input/input_state.h"

namespace app {

AttractMode::AttractMode(autoplay::AutoPlayer bot) : bot_(std::move(bot)) { bot_.SetPlayAgain(true); }

void AttractMode::Drive(engine::Engine& engine) {
  if (!engine_) {
    engine_ = &engine;
    next_ = engine.input().listener();
    engine.input().SetListener(this);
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

void AttractMode::OnKey(engine::Key key, bool down) {
  if (next_) next_->OnKey(key, down);
  Heard(down);
}

void AttractMode::OnMouseButton(int button, bool down) {
  if (next_) next_->OnMouseButton(button, down);
  Heard(down);
}

void AttractMode::OnMouseScreen(engine::Vec2 pixels) {
  if (next_) next_->OnMouseScreen(pixels);
}

void AttractMode::OnPointer(int pointerId, engine::Vec2 pixels, engine::PointerPhase phase) {
  if (next_) next_->OnPointer(pointerId, pixels, phase);
  Heard(phase == engine::PointerPhase::Down);
}

void AttractMode::OnJoystick(std::string_view joystickName, engine::Vec2 value) {
  if (next_) next_->OnJoystick(joystickName, value);
  Heard(value != engine::Vec2{});
}

void AttractMode::OnGamepadButton(engine::GamepadButton button, bool down) {
  if (next_) next_->OnGamepadButton(button, down);
  Heard(down);
}

void AttractMode::OnFocusLost() {
  if (next_) next_->OnFocusLost();
}

}  // namespace app
