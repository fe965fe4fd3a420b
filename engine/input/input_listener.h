#pragma once
// Hears every input event as it is pushed, before it takes effect at the next frame: a recorder
// of played sessions listens here.

#include <cstdint>
#include <string_view>

#include "engine/input/gamepad_button.h"
#include "engine/input/key.h"
#include "engine/math/vector.h"

namespace engine {

enum class PointerPhase : std::uint8_t;

class InputListener {
 public:
  virtual void OnKey(Key key, bool down) = 0;
  virtual void OnMouseButton(int button, bool down) = 0;
  virtual void OnMouseScreen(Vec2 pixels) = 0;
  virtual void OnPointer(int pointerId, Vec2 pixels, PointerPhase phase) = 0;
  virtual void OnJoystick(std::string_view joystickName, Vec2 value) = 0;
  virtual void OnGamepadButton(GamepadButton button, bool down) = 0;
  virtual void OnFocusLost() = 0;
  // The window's size in pixels changed, or how many pixels make one of the screen's points (screen
  // positions are read against the one, the interface's size against the other).
  virtual void OnViewport(Vec2 pixels, float pixelsPerPoint) { (void)pixels, (void)pixelsPerPoint; }

 protected:
  ~InputListener() = default;
};

}  // namespace engine
