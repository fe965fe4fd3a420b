#include "app/input_recording.h"

#include <fstream>

#include "engine/data/json_text.h"
#include "engine/engine.h"
#include "engine/input/input_state.h"
#include "engine/time/frame_clock.h"

namespace app {
namespace {
constexpr const char* kMouseButtons[] = {"left", "right", "middle"};
constexpr const char* kPointerPhases[] = {"down", "move", "up"};

engine::Json Pair(engine::Vec2 v) { return engine::Json::array({v.x, v.y}); }
}  // namespace

InputRecording::InputRecording(engine::Engine& engine, std::string dataVersion)
    : engine_(engine), dataVersion_(std::move(dataVersion)) { engine_.input().SetListener(this); }

InputRecording::~InputRecording() { engine_.input().SetListener(nullptr); }

engine::Json& InputRecording::Add() {
  double at = static_cast<double>(engine::Time::frameCount() + 1) / engine::FrameClock::kStepsPerSecond;
  events_.push_back(engine::Json::object({{"at", at}}));
  return events_.back();
}

void InputRecording::OnKey(engine::Key key, bool down) {
  engine::Json& event = Add();
  event["key"] = std::string(engine::KeyName(key));
  event["down"] = down;
}

void InputRecording::OnMouseButton(int button, bool down) {
  engine::Json& event = Add();
  event["button"] = kMouseButtons[button];
  event["down"] = down;
}

void InputRecording::OnMouseScreen(engine::Vec2 pixels) { Add()["screen"] = Pair(pixels); }

void InputRecording::OnPointer(int pointerId, engine::Vec2 pixels, engine::PointerPhase phase) {
  engine::Json& event = Add();
  event["pointer"] = pointerId;
  event["phase"] = kPointerPhases[static_cast<int>(phase)];
  event["screen"] = Pair(pixels);
}

void InputRecording::OnJoystick(std::string_view joystickName, engine::Vec2 value) {
  engine::Json& event = Add();
  event["joystick"] = std::string(joystickName);
  event["h"] = value.x;
  event["v"] = value.y;
}

void InputRecording::OnGamepadButton(engine::GamepadButton button, bool down) {
  engine::Json& event = Add();
  event["gamepad"] = std::string(engine::GamepadButtonName(button));
  event["down"] = down;
}

void InputRecording::OnFocusLost() { Add()["focus"] = "lost"; }

bool InputRecording::Save(const std::filesystem::path& file, std::string& error) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  engine::Json recording = engine::Json::object({{"dataVersion", dataVersion_}});
  if (!trialCharacter_.empty()) recording["trialCharacter"] = trialCharacter_;
  recording["events"] = events_;
  out << engine::PrettyJson(recording) << '\n';
  out.close();
  if (!out) error = "cannot write " + file.string();
  return static_cast<bool>(out);
}

}  // namespace app
