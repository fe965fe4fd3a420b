#pragma once
// The bot in the window: an attract mode a person can watch. Before each step the bot thinks
// and pushes its input; it plays run after run (Play again at each end). The person's own key
// press, click, tap or gamepad button ends it: the bot lets go of everything it holds and the
// game is the person's from that frame on. It hears the person as one of the input state's
// listeners, beside any other (a recording). It outlives
// the engine it drives and never touches it after the window closes.

#include "autoplay/auto_player.h"
#include "engine/input/input_listener.h"

namespace engine {
class Engine;
}

namespace app {

class AttractMode final : public engine::InputListener {
 public:
  explicit AttractMode(autoplay::AutoPlayer bot);
  AttractMode(const AttractMode&) = delete;
  AttractMode& operator=(const AttractMode&) = delete;

  // Before each step of `engine`.
  void Drive(engine::Engine& engine);
  bool playing() const { return !personTookOver_; }

  void OnKey(engine::Key key, bool down) override;
  void OnMouseButton(int button, bool down) override;
  void OnMouseScreen(engine::Vec2 pixels) override;
  void OnPointer(int pointerId, engine::Vec2 pixels, engine::PointerPhase phase) override;
  void OnJoystick(std::string_view joystickName, engine::Vec2 value) override;
  void OnGamepadButton(engine::GamepadButton button, bool down) override;
  void OnFocusLost() override;

 private:
  void Heard(bool pressed);

  autoplay::AutoPlayer bot_;
  engine::Engine* engine_ = nullptr;
  bool botPushing_ = false;
  bool personTookOver_ = false;
};

}  // namespace app
