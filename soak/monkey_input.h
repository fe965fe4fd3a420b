#pragma once
// Seeded random input, as a careless player (or a cat on the keyboard) gives it: keys (the
// game's own keys most often), mouse moves and buttons, fingers (several at once), on-screen
// joystick values, gamepad buttons, clicks and taps on the buttons on screen, pause toggles and
// the window losing the focus. Every event goes through the engine's input state; the scene is
// only read, to point at its buttons and to name its joysticks. Now and then it asks for a
// scene to be loaded by force, as the game's own scene changes do. The same seed and the same
// game give the same events.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/random.h"
#include "engine/input/gamepad_button.h"
#include "engine/input/input_state.h"
#include "engine/input/key.h"
#include "engine/math/vector.h"

namespace engine {
class Button;
class Engine;
class World;
}  // namespace engine

namespace soak {

class MonkeyTrail;

class MonkeyInput {
 public:
  // Finger ids go a little beyond what the input state takes at once.
  static constexpr int kFingerIds = static_cast<int>(engine::InputState::kMaxPointers) + 2;

  struct Counts {
    std::int64_t events = 0, clicks = 0, taps = 0, pauses = 0, focusLosses = 0, forcedLoads = 0;
  };

  // `scenes`: the names a forced load picks from (none: no forced loads). `busyPercent` of the
  // frames are as busy as a monkey makes them; the others pass without an event.
  MonkeyInput(std::uint64_t seed, std::vector<std::string> scenes, MonkeyTrail& trail, int busyPercent = 100);

  // Pushes this frame's events into `engine`'s input state; returns the scene to load at the
  // end of this frame, now and then.
  std::optional<std::string> Act(engine::Engine& engine);
  // Forgets what it holds down: the game started again with a fresh input state.
  void Forget();
  // A new scene came: for a random while the monkey mostly keeps from leaving it.
  void NewScene();

  const Counts& counts() const { return counts_; }
  // A digest of every event pushed so far, in order.
  std::uint64_t fingerprint() const { return fingerprint_; }

 private:
  enum class Kind { Key, MouseMove, MouseButton, Finger, Joystick, Gamepad, Click, Tap, Pause, FocusLost, LetGo };
  // A release planned for a later frame: the second half of a click, a tap or a key press.
  struct Release {
    enum class What { MouseLeft, Finger, Key, Gamepad, Joystick } what;
    int code = 0;
    int framesLeft = 0;
    engine::Vec2 at{};
    std::string joystick;  // a stick springs back to the centre
  };

  Kind PickKind();
  int EventsThisFrame();
  void Push(Kind kind, engine::Engine& engine);
  void PressKey(engine::Engine& engine);
  void MoveMouse(engine::InputState& input, engine::Vec2 viewport);
  void PressMouseButton(engine::Engine& engine);
  void MoveFinger(engine::Engine& engine);
  void SetJoystick(engine::Engine& engine);
  void PressGamepad(engine::Engine& engine);
  // Points at a button on screen and presses it with the mouse, or a finger.
  void PressButton(engine::Engine& engine, bool withFinger);
  void TogglePause(engine::Engine& engine);
  void LetGo(engine::Engine& engine);
  void RunReleases(engine::InputState& input);

  engine::Key GameKey(const engine::InputState& input);
  // Whether to hold back from pressing `button` (null: no button), which may leave the scene.
  bool Spares(const engine::Button* button);
  // The same for a pointer let go at `pixels`, Enter, Space or A on the focused button, and Escape or B on a Cancel button.
  bool SparesPointAt(engine::Engine& engine, engine::Vec2 pixels);
  bool SparesConfirm(engine::Engine& engine);
  bool SparesCancel(engine::Engine& engine);
  engine::Vec2 AnywhereOn(engine::Vec2 viewport);
  static std::vector<std::string> JoystickNames(const engine::World& world);
  void Note(std::string text);

  engine::Random random_;
  std::vector<std::string> scenes_;
  MonkeyTrail& trail_;
  std::array<bool, engine::kKeyCount> keysHeld_{};
  std::array<bool, engine::InputState::kMouseButtonCount> mouseHeld_{};
  std::array<bool, engine::kGamepadButtonCount> gamepadHeld_{};
  std::array<std::optional<engine::Vec2>, kFingerIds> fingers_{};
  std::vector<Release> releases_;
  bool clickPending_ = false;
  engine::Vec2 mouse_{};
  int dwellLeft_ = 0;
  int busyPercent_;
  Counts counts_;
  std::uint64_t fingerprint_ = 14695981039346656037ull;
};

}  // namespace soak
