#pragma once
// Gamepads through SDL's game controller API, plugged in or out at any time: the left stick
// drives the move joystick, the right stick the shoot joystick (by the joysticks' object names),
// and the buttons become the engine's gamepad buttons (the engine's interface turns them into
// focus moves, clicks, back and pause). SDL reads extra controller mappings from the
// SDL_GAMECONTROLLERCONFIG environment variable when its game controller subsystem starts.

#include <SDL.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/input/input_state.h"
#include "engine/math/vector.h"

namespace frontend {

class GamepadInput {
 public:
  // Inside this part of a stick's travel it reads 0; beyond it the rest is spread over 0..1.
  static constexpr float kDeadZone = 0.2f;
  // A trigger counts as pressed beyond this part of its travel, and as released below the
  // second, so a trigger resting near the line does not flicker.
  static constexpr float kTriggerPress = 0.5f;
  static constexpr float kTriggerRelease = 0.3f;

  // Needs SDL's game controller subsystem.
  GamepadInput();
  GamepadInput(const GamepadInput&) = delete;
  GamepadInput& operator=(const GamepadInput&) = delete;
  ~GamepadInput();

  void Handle(const SDL_Event& event, engine::InputState& input);
  // Pushes the sticks' values to the named joysticks when they change.
  void Update(engine::InputState& input, const std::string& moveJoystick, const std::string& shootJoystick);
  // Every plugged-in gamepad rumbles (both motors) at `strength` 0..1 for `seconds`.
  void Rumble(float strength, float seconds);
  // The engine's button for an SDL controller button; nothing for the ones the game doesn't use.
  static std::optional<engine::GamepadButton> ButtonFor(Uint8 sdlButton);

  // A stick's raw axes as a joystick value: y up, dead zone removed, length at most 1.
  static engine::Vec2 StickValue(Sint16 x, Sint16 y);

 private:
  void Open(int deviceIndex);
  void Close(SDL_JoystickID instance);
  engine::Vec2 Stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const;
  // The furthest any pad's trigger is pulled, 0..1.
  float Trigger(SDL_GameControllerAxis axis) const;
  void UpdateTrigger(SDL_GameControllerAxis axis, engine::GamepadButton button, bool& held, engine::InputState& input) const;

  std::vector<SDL_GameController*> controllers_;
  engine::Vec2 lastMove_, lastShoot_;
  bool leftTriggerHeld_ = false, rightTriggerHeld_ = false;
};

}  // namespace frontend
