#pragma once
// Records the input pushed to an engine as the events of an input script: each event at the
// time of the frame it takes effect in, counted from the frame the recording began after. A
// recording that begins mid-session starts with what the input holds then — the window's size,
// the mouse position and the joysticks' values — so that a replay from the same start sees the
// same input. Moves that only replace the one before them in the same frame (the mouse, a
// finger, a joystick's value) are kept as the last of them.

#include <cstdint>
#include <string_view>

#include "engine/data/json_document.h"
#include "engine/input/input_listener.h"

namespace engine {

class Engine;

class InputRecorder final : public InputListener {
 public:
  enum class Begin { Empty, WithHeldState };

  explicit InputRecorder(Engine& engine, Begin begin = Begin::Empty);
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;
  ~InputRecorder();

  void OnKey(Key key, bool down) override;
  void OnMouseButton(int button, bool down) override;
  void OnMouseScreen(Vec2 pixels) override;
  void OnPointer(int pointerId, Vec2 pixels, PointerPhase phase) override;
  void OnJoystick(std::string_view joystickName, Vec2 value) override;
  void OnGamepadButton(GamepadButton button, bool down) override;
  void OnFocusLost() override;
  void OnViewport(Vec2 pixels, float pixelsPerPoint) override;

  // The events so far, oldest first.
  const Json& events() const { return events_; }

 private:
  // An event pushed now takes effect at the next frame: that frame's time.
  double NextFrameTime() const;
  Json& Add();
  // The last event when it takes effect in the same frame as one pushed now.
  Json* LastOfThisFrame();

  Engine& engine_;
  std::uint64_t startFrame_;
  Json events_ = Json::array();
};

}  // namespace engine
