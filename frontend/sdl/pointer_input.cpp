/*
 * Feeds SDL keyboard, mouse and touch events to the engine's input state. Handle sorts the events,
 * scales positions to pixels and drops the copies SDL makes of one device's events for another.
 * Keys, mouse buttons and the mouse acting as a finger are remembered while down, so that
 * ReleaseAll can send the matching releases. SDL's finger ids are mapped to small slot numbers
 * that stay fixed until the finger lifts.
 */
#include "frontend/sdl/pointer_input.h"

#include "frontend/sdl/key_mapping.h"

namespace frontend {
namespace {

// Buttons other than these three give -1, and MouseButton ignores them.
int ButtonIndex(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

// Known fingers are searched first, so a moving finger keeps its number. If fingers 0 and 1 are
// down and 0 lifts, the next new finger gets 0 while the other stays 1.
int PointerInput::FingerId(SDL_FingerID finger) {
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingerUsed_[i] && fingers_[i] == finger) return static_cast<int>(i);
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (!fingerUsed_[i]) {
      fingerUsed_[i] = true;
      fingers_[i] = finger;
      return static_cast<int>(i);
    }
  return -1;  // more fingers than the engine follows
}

void PointerInput::FingerLifted(SDL_FingerID finger) {
  for (std::size_t i = 0; i < fingers_.size(); ++i)
    if (fingerUsed_[i] && fingers_[i] == finger) fingerUsed_[i] = false;
}

void PointerInput::Key(const SDL_KeyboardEvent& event, engine::InputState& input) {
  std::optional<engine::Key> key = KeyMapping::FromScancode(event.keysym.scancode);
  if (!key) return;
  bool down = event.type == SDL_KEYDOWN;
  // Tracks the engine's key, not the scancode, since ReleaseAll pushes engine keys.
  keysDown_[static_cast<std::size_t>(*key)] = down;
  input.PushKey(*key, down);
}

void PointerInput::MouseButton(const SDL_MouseButtonEvent& event, engine::InputState& input, engine::Vec2 at) {
  int button = ButtonIndex(event.button);
  if (button < 0) return;
  bool down = event.type == SDL_MOUSEBUTTONDOWN;
  // The position goes in before the press, so the engine has the place of the click when the
  // button arrives.
  input.PushMouseScreen(at);
  // In touch mode the left button becomes a finger and returns early, so the same press does not
  // also count as a mouse button.
  if (touchMode_ && button == 0) {
    mouseFingerDown_ = down;
    input.PushPointer(kMouseFinger, at, down ? engine::PointerPhase::Down : engine::PointerPhase::Up);
    return;
  }
  buttonsDown_[static_cast<std::size_t>(button)] = down;
  input.PushMouseButton(button, down);
}

void PointerInput::Handle(const SDL_Event& event, engine::InputState& input, engine::Vec2 viewport, engine::Vec2 pixelsPerPoint) {
  // SDL reports the mouse in window points, which on dense displays span several pixels: at a
  // ratio of 2, point 100 is pixel 200.
  auto mousePixels = [&](int x, int y) { return engine::Vec2{static_cast<float>(x) * pixelsPerPoint.x, static_cast<float>(y) * pixelsPerPoint.y}; };
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: Key(event.key, input); break;
    case SDL_MOUSEMOTION:
      // SDL also makes mouse events out of touches. Those are dropped, since the finger events
      // already cover them.
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      lastMouse_ = mousePixels(event.motion.x, event.motion.y);
      input.PushMouseScreen(lastMouse_);
      if (mouseFingerDown_) input.PushPointer(kMouseFinger, lastMouse_, engine::PointerPhase::Move);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      lastMouse_ = mousePixels(event.button.x, event.button.y);
      MouseButton(event.button, input, lastMouse_);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // The mouse acting as a finger is ours already (touch mode); SDL may echo it as a touch.
      if (event.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
      int id = FingerId(event.tfinger.fingerId);
      if (id < 0) break;
      // Touch positions are fractions of the window: 0.5 across a viewport 1280 wide is 640.
      engine::Vec2 at{event.tfinger.x * viewport.x, event.tfinger.y * viewport.y};
      engine::PointerPhase phase = event.type == SDL_FINGERDOWN ? engine::PointerPhase::Down
                                   : event.type == SDL_FINGERUP ? engine::PointerPhase::Up
                                                                : engine::PointerPhase::Move;
      input.PushPointer(id, at, phase);
      // The slot is freed only after the release is pushed, which still needs its number.
      if (phase == engine::PointerPhase::Up) FingerLifted(event.tfinger.fingerId);
      break;
    }
    default: break;
  }
}

void PointerInput::ReleaseAll(engine::InputState& input) {
  for (std::size_t k = 0; k < keysDown_.size(); ++k)
    if (keysDown_[k]) input.PushKey(static_cast<engine::Key>(k), false);
  keysDown_.reset();
  for (std::size_t b = 0; b < buttonsDown_.size(); ++b)
    if (buttonsDown_[b]) input.PushMouseButton(static_cast<int>(b), false);
  buttonsDown_.reset();
  // The release has no event to take a position from, so it uses the last one the mouse reported.
  if (mouseFingerDown_) input.PushPointer(kMouseFinger, lastMouse_, engine::PointerPhase::Up);
  mouseFingerDown_ = false;
}

}  // namespace frontend
