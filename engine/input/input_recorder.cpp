/*
 * Turns each input callback into one JSON object appended to an array and stamped with the time of
 * the frame in which the input takes effect. The callbacks share two helpers: one appends a
 * stamped object, the other hands back the newest object for overwriting when its stamp matches.
 * The recorder adds itself to the engine's input when built and takes itself off when destroyed,
 * so the engine must outlive it.
 */
#include "engine/input/input_recorder.h"

#include <string>

#include "engine/engine.h"
#include "engine/time/frame_clock.h"
#include "engine/time/time.h"

namespace engine {
namespace {
constexpr const char* kMouseButtons[] = {"left", "right", "middle"};
constexpr const char* kPointerPhases[] = {"down", "move", "up"};

Json Pair(Vec2 v) { return Json::array({v.x, v.y}); }
}  // namespace

InputRecorder::InputRecorder(Engine& engine, Begin begin) : engine_(engine), startFrame_(engine.time().frameCount()) {
  if (begin == Begin::WithHeldState) {
    // Calls the callbacks directly, before registering, so the held state comes first in the
    // array, stamped one step after the start.
    OnViewport(engine_.viewport(), engine_.pixelsPerPoint());
    OnMouseScreen(engine_.input().MouseScreen());
    for (const auto& [name, value] : engine_.input().JoystickValues()) OnJoystick(name, value);
  }
  engine_.input().AddListener(this);
}

InputRecorder::~InputRecorder() { engine_.input().RemoveListener(this); }

double InputRecorder::NextFrameTime() const {
  // Started at frame 100, a push during frame 160 gives 61 steps. Dividing a whole count, not
  // summing steps, gives bit-equal times within a frame, which LastOfThisFrame's exact comparison
  // needs.
  return static_cast<double>(engine_.time().frameCount() + 1 - startFrame_) / FrameClock::kStepsPerSecond;
}

// The reference holds only until the next Add, which may move the array's elements.
Json& InputRecorder::Add() {
  events_.push_back(Json::object({{"at", NextFrameTime()}}));
  return events_.back();
}

Json* InputRecorder::LastOfThisFrame() {
  if (events_.empty() || events_.back()["at"] != NextFrameTime()) return nullptr;
  return &events_.back();
}

void InputRecorder::OnKey(Key key, bool down) {
  Json& event = Add();
  event["key"] = std::string(KeyName(key));
  event["down"] = down;
}

void InputRecorder::OnMouseButton(int button, bool down) {
  Json& event = Add();
  // The index is unchecked here: InputState drops buttons outside 0..2 before telling its
  // listeners.
  event["button"] = kMouseButtons[button];
  event["down"] = down;
}

// A fast mouse moves many times a frame; only the last position of a frame takes effect, so a
// move straight after another in the same frame replaces it.
void InputRecorder::OnMouseScreen(Vec2 pixels) {
  // Finger events also carry "screen"; the size of 2 ("at" and "screen") tells a mouse move from
  // them.
  if (Json* last = LastOfThisFrame(); last && last->size() == 2 && last->contains("screen")) {
    (*last)["screen"] = Pair(pixels);
    return;
  }
  Add()["screen"] = Pair(pixels);
}

void InputRecorder::OnPointer(int pointerId, Vec2 pixels, PointerPhase phase) {
  // Looks only at the newest event, so order survives: moves of fingers 1, 2, 1 in one frame stay
  // three events.
  if (Json* last = LastOfThisFrame(); last && phase == PointerPhase::Move && last->contains("pointer") &&
                                      (*last)["pointer"] == pointerId && (*last)["phase"] == kPointerPhases[static_cast<int>(phase)]) {
    (*last)["screen"] = Pair(pixels);
    return;
  }
  Json& event = Add();
  event["pointer"] = pointerId;
  event["phase"] = kPointerPhases[static_cast<int>(phase)];
  event["screen"] = Pair(pixels);
}

void InputRecorder::OnJoystick(std::string_view joystickName, Vec2 value) {
  if (Json* last = LastOfThisFrame(); last && last->contains("joystick") && (*last)["joystick"] == joystickName) {
    (*last)["h"] = value.x;
    (*last)["v"] = value.y;
    return;
  }
  Json& event = Add();
  event["joystick"] = std::string(joystickName);
  event["h"] = value.x;
  event["v"] = value.y;
}

void InputRecorder::OnGamepadButton(GamepadButton button, bool down) {
  Json& event = Add();
  event["gamepad"] = std::string(GamepadButtonName(button));
  event["down"] = down;
}

void InputRecorder::OnFocusLost() { Add()["focus"] = "lost"; }

void InputRecorder::OnViewport(Vec2 pixels, float pixelsPerPoint) {
  Json& event = Add();
  event["viewport"] = Pair(pixels);
  // One pixel a point is the rule, and is left out.
  if (pixelsPerPoint != 1) event["pixelsPerPoint"] = pixelsPerPoint;
}

}  // namespace engine
