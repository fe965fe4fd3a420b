#pragma once
// Turns SDL's keyboard, mouse and touch events into the engine's input events.
//
// Each finger keeps one pointer id from the moment it lands until it lifts, so an on-screen
// joystick captured by one finger follows that finger alone. Touches are never also read as
// mouse events. In touch mode the mouse acts as one more finger: its left button drags the
// joysticks and taps the buttons, and never counts as the mouse button.

#include <SDL.h>

#include <array>
#include <bitset>

#include "engine/input/input_state.h"
#include "engine/math/vector.h"

namespace frontend {

class PointerInput {
 public:
  // The pointer id of the mouse when it acts as a finger.
  static constexpr int kMouseFinger = 100;

  explicit PointerInput(bool touchMode) : touchMode_(touchMode) {}

  // `viewport` is the drawable's size in pixels; `pixelsPerPoint` maps window coordinates to
  // pixels on high-density displays.
  void Handle(const SDL_Event& event, engine::InputState& input, engine::Vec2 viewport, engine::Vec2 pixelsPerPoint);
  // Lifts every key, button and finger (the window lost focus).
  void ReleaseAll(engine::InputState& input);

 private:
  int FingerId(SDL_FingerID finger);
  void FingerLifted(SDL_FingerID finger);
  void Key(const SDL_KeyboardEvent& event, engine::InputState& input);
  void MouseButton(const SDL_MouseButtonEvent& event, engine::InputState& input, engine::Vec2 at);

  bool touchMode_;
  std::array<SDL_FingerID, engine::InputState::kMaxPointers> fingers_{};
  std::bitset<engine::InputState::kMaxPointers> fingerUsed_;
  std::bitset<engine::kKeyCount> keysDown_;
  std::bitset<engine::InputState::kMouseButtonCount> buttonsDown_;
  bool mouseFingerDown_ = false;
  engine::Vec2 lastMouse_;
};

}  // namespace frontend
