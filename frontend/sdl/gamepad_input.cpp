#include "frontend/sdl/gamepad_input.h"

#include <algorithm>

namespace frontend {

GamepadInput::GamepadInput() {
  // Controllers present at start arrive as "device added" events too; Open ignores repeats.
  for (int i = 0; i < SDL_NumJoysticks(); ++i) Open(i);
}

GamepadInput::~GamepadInput() {
  for (SDL_GameController* controller : controllers_) SDL_GameControllerClose(controller);
}

void GamepadInput::Open(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  // A device index is only a position in SDL's current list, while the instance id stays with the
  // controller as long as it is plugged in, so repeats are recognised by the id.
  SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
  for (SDL_GameController* controller : controllers_)
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) == instance) return;
  if (SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex)) controllers_.push_back(controller);
}

void GamepadInput::Close(SDL_JoystickID instance) {
  // The controller is closed inside the test that removes it, so no closed pointer stays in the
  // list for polling or rumble.
  std::erase_if(controllers_, [&](SDL_GameController* controller) {
    if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller)) != instance) return false;
    SDL_GameControllerClose(controller);
    return true;
  });
}

std::optional<engine::GamepadButton> GamepadInput::ButtonFor(Uint8 sdlButton) {
  using engine::GamepadButton;
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    default: return std::nullopt;
  }
}

void GamepadInput::Handle(const SDL_Event& event, engine::InputState& input) {
  switch (event.type) {
    // SDL's `which` is a device index when a controller is added but an instance id when it is
    // removed, hence the different parameters of Open and Close.
    case SDL_CONTROLLERDEVICEADDED: Open(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: Close(event.cdevice.which); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (auto button = ButtonFor(event.cbutton.button)) input.PushGamepadButton(*button, event.type == SDL_CONTROLLERBUTTONDOWN);
      break;
    default: break;
  }
}

engine::Vec2 GamepadInput::StickValue(Sint16 x, Sint16 y) {
  // SDL's y axis grows downwards, so it is negated. An axis can reach -32768, which lands just
  // past -1 and is clamped back.
  engine::Vec2 v{std::clamp(static_cast<float>(x) / 32767.0f, -1.0f, 1.0f), std::clamp(-static_cast<float>(y) / 32767.0f, -1.0f, 1.0f)};
  float length = v.Length();
  if (length <= kDeadZone) return {};
  // A length of 0.6 becomes (0.6 - 0.2) / 0.8 = 0.5, so the value rises from 0 at the dead zone's
  // edge without a jump. Full deflection on both axes has a length of about 1.41 and is capped at
  // 1. The early return above also keeps a zero length out of the division below.
  float scaled = std::min((length - kDeadZone) / (1 - kDeadZone), 1.0f);
  return v * (scaled / length);
}

// The strongest push among the connected pads.
engine::Vec2 GamepadInput::Stick(SDL_GameControllerAxis x, SDL_GameControllerAxis y) const {
  engine::Vec2 best;
  for (SDL_GameController* controller : controllers_) {
    engine::Vec2 v = StickValue(SDL_GameControllerGetAxis(controller, x), SDL_GameControllerGetAxis(controller, y));
    if (v.SqrLength() > best.SqrLength()) best = v;
  }
  return best;
}

void GamepadInput::Update(engine::InputState& input, const std::string& moveJoystick, const std::string& shootJoystick) {
  engine::Vec2 move = Stick(SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY);
  engine::Vec2 shoot = Stick(SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY);
  if (move != lastMove_ && !moveJoystick.empty()) input.PushJoystick(moveJoystick, move);
  if (shoot != lastShoot_ && !shootJoystick.empty()) input.PushJoystick(shootJoystick, shoot);
  lastMove_ = move;
  lastShoot_ = shoot;
  UpdateTrigger(SDL_CONTROLLER_AXIS_TRIGGERLEFT, engine::GamepadButton::LeftTrigger, leftTriggerHeld_, input);
  UpdateTrigger(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, engine::GamepadButton::RightTrigger, rightTriggerHeld_, input);
}

float GamepadInput::Trigger(SDL_GameControllerAxis axis) const {
  constexpr float kFullPull = 32767;
  float furthest = 0;
  for (SDL_GameController* controller : controllers_)
    furthest = std::max(furthest, static_cast<float>(SDL_GameControllerGetAxis(controller, axis)) / kFullPull);
  return furthest;
}

void GamepadInput::UpdateTrigger(SDL_GameControllerAxis axis, engine::GamepadButton button, bool& held,
                                 engine::InputState& input) const {
  const float pull = Trigger(axis);
  const bool now = held ? pull > kTriggerRelease : pull > kTriggerPress;
  if (now != held) input.PushGamepadButton(button, now);
  held = now;
}

void GamepadInput::Rumble(float strength, float seconds) {
  constexpr float kFullMotor = 0xFFFF;
  // Clamping first keeps the product within 16 bits: a strength of 0.5 gives 32767, and anything
  // above 1 gives 65535.
  const auto motor = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * kFullMotor);
  const auto ms = static_cast<Uint32>(seconds * 1000.0f);
  for (SDL_GameController* controller : controllers_) SDL_GameControllerRumble(controller, motor, motor, ms);
}

}  // namespace frontend
