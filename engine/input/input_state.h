#pragma once
// This frame's input. The frontends (window, scripted input) and tests push events at any time;
// BeginFrame, once per frame, applies the events queued since the previous frame in order and
// advances the smoothed axes. Game code reads the state during the frame. Single-threaded; in
// steady play neither pushing nor BeginFrame allocates.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/input/axis_smoother.h"
#include "engine/input/gamepad_bindings.h"
#include "engine/input/key_bindings.h"
#include "engine/input/gamepad_button.h"
#include "engine/input/input_listener.h"
#include "engine/input/key.h"
#include "engine/math/vector.h"

namespace engine {

enum class PointerPhase : std::uint8_t { Down, Move, Up };

// A finger, or a mouse acting as one, in window pixels (origin top-left).
struct Pointer {
  int id = 0;
  Vec2 position{};
  bool held = false;      // down now
  bool wentDown = false;  // pressed during this frame's events
  bool wentUp = false;    // released during this frame's events (still listed this frame)
};

class InputState {
 public:
  // Mouse buttons: 0 = left, 1 = right, 2 = middle; other buttons are ignored.
  static constexpr int kMouseButtonCount = 3;
  // Fingers beyond this many at once are ignored until one lifts.
  static constexpr std::size_t kMaxPointers = 10;

  InputState();

  // Set by the game, read by the frontend.
  bool cursorVisible = true;

  // Listeners hear every pushed event, in the order they were added. Not owned.
  void AddListener(InputListener* listener);
  void RemoveListener(InputListener* listener);
  // Tells the listeners that the window's size changed (the engine calls it).
  void NotifyViewport(Vec2 pixels, float pixelsPerPoint);

  // Events, applied at the next BeginFrame.
  void PushKey(Key key, bool down);
  void PushMouseButton(int button, bool down);
  void PushMouseScreen(Vec2 pixels);
  void PushPointer(int pointerId, Vec2 pixels, PointerPhase phase);
  // Sets the value of the on-screen joystick named `joystickName` (a gamepad stick or scripted
  // input); it stays until changed. Components are clamped to −1..1.
  void PushJoystick(std::string_view joystickName, Vec2 value);
  // A button of any connected gamepad.
  void PushGamepadButton(GamepadButton button, bool down);
  // The window lost the input focus (the player switched away).
  void PushFocusLost();

  // At once: nothing is held any more (keys, mouse and gamepad buttons, fingers), the smoothed
  // axes rest and queued events are dropped; the mouse position and the joysticks stay.
  void ReleaseHeld();
  // At once: every joystick value is forgotten.
  void ClearJoysticks();
  // The joysticks that have a value, by name.
  std::vector<std::pair<std::string, Vec2>> JoystickValues() const;

  // Applies the queued events and advances the smoothed axes by `unscaledDt` seconds.
  void BeginFrame(float unscaledDt);

  // Held now / went down / went up during this frame's events. A key pressed and released
  // between two frames is down this frame (and up) without being held.
  bool GetKey(Key key) const;
  bool GetKeyDown(Key key) const;
  bool GetKeyUp(Key key) const;
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetGamepadButton(GamepadButton button) const;
  bool GetGamepadButtonDown(GamepadButton button) const;
  // The window lost the focus during this frame's events.
  bool FocusLost() const { return focusLost_; }
  // Window pixels, origin top-left.
  Vec2 MouseScreen() const { return mouseScreen_; }
  // Fingers down now or lifted this frame, in the order they went down.
  std::span<const Pointer> Pointers() const { return {pointers_.data(), pointerCount_}; }
  std::optional<Vec2> JoystickOverride(std::string_view name) const;

  // A gamepad rumble the game asks for: strength 0..1 for `seconds`. Requests of one frame
  // combine into the strongest and longest; the frontend takes it (and plays it when the
  // player's rumble setting is on).
  struct Rumble {
    float strength = 0;
    float seconds = 0;
  };
  void RequestRumble(float strength, float seconds);
  std::optional<Rumble> TakeRumble();

  // The player's keys for the actions (see KeyBindings).
  KeyBindings& bindings() { return bindings_; }
  const KeyBindings& bindings() const { return bindings_; }
  // The action's key held now / went down this frame.
  bool GetAction(InputAction action) const { return GetKey(bindings_.KeyFor(action)); }
  bool GetActionDown(InputAction action) const { return GetKeyDown(bindings_.KeyFor(action)); }
  // The player's gamepad buttons for the actions (see GamepadBindings).
  GamepadBindings& padBindings() { return padBindings_; }
  const GamepadBindings& padBindings() const { return padBindings_; }
  bool GetPadActionDown(PadAction action) const { return GetGamepadButtonDown(padBindings_.ButtonFor(action)); }

  // "Horizontal" (the move left and right keys, A/D at first, and ←/→) and "Vertical" (S/W, ↓/↑);
  // any other name reads 0.
  // Raw: −1, 0 or 1; both directions held give 0.
  float GetAxisRaw(std::string_view axis) const;
  // Smoothed: see AxisSmoother.
  float GetAxis(std::string_view axis) const;
  // Units per second for both smoothed axes (default AxisSmoother::kDefaultSensitivity).
  void SetAxisSensitivity(float unitsPerSecond);

 private:
  enum class EventType : std::uint8_t { Key, MouseButton, MouseMove, Pointer, Joystick, GamepadButton, FocusLost };
  // `code` is the key, button, pointer id or joystick slot.
  struct Event {
    EventType type;
    bool down = false;
    PointerPhase phase = PointerPhase::Down;
    int code = 0;
    Vec2 position{};
  };
  // A key or mouse button. Pressing a held one (key repeat) changes nothing.
  struct PressState {
    bool held = false, wentDown = false, wentUp = false;
    void Press();
    void Release();
    void ClearEdges() { wentDown = wentUp = false; }
  };
  struct JoystickSlot {
    std::string name;
    std::optional<Vec2> value;
  };
  enum class Axis { Horizontal, Vertical };

  void Apply(const Event& event);
  void ApplyPointer(int id, Vec2 pixels, PointerPhase phase);
  void ClearEdges();
  void DropLiftedPointers();
  Pointer* FindPointer(int id);
  std::size_t JoystickSlotFor(std::string_view name);
  static std::optional<Axis> AxisNamed(std::string_view name);
  float RawAxis(Axis axis) const;
  float Direction(Key negative, Key negativeAlt, Key positive, Key positiveAlt) const;

  std::vector<Event> pending_;
  std::array<PressState, kKeyCount> keys_{};
  std::array<PressState, kMouseButtonCount> mouseButtons_{};
  std::array<PressState, kGamepadButtonCount> gamepadButtons_{};
  bool focusLost_ = false;
  Vec2 mouseScreen_;
  std::array<Pointer, kMaxPointers> pointers_{};
  std::size_t pointerCount_ = 0;
  std::vector<JoystickSlot> joysticks_;
  AxisSmoother horizontal_, vertical_;
  KeyBindings bindings_;
  GamepadBindings padBindings_;
  std::optional<Rumble> rumble_;
  std::vector<InputListener*> listeners_;
};

}  // namespace engine
