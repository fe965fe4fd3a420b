#pragma once
// Scripted input for a headless run, read from a JSON file (comments allowed):
//   {"events": [{"at": 0.5, "key": "D", "down": true},
//               {"at": 1.0, "button": "left", "down": true},
//               {"at": 1.0, "mouse": [2.5, -1]},               // world coordinates
//               {"at": 1.0, "screen": [640, 360]},             // window pixels
//               {"at": 1.5, "pointer": 1, "phase": "down", "screen": [100, 600]},  // a finger
//               {"at": 2.0, "joystick": "射击摇杆", "h": 0.7, "v": 0.7},
//               {"at": 2.5, "gamepad": "Start", "down": true},  // a gamepad button
//               {"at": 2.8, "focus": "lost"},                  // the window lost the focus
//               {"at": 3.0, "click": "Canvas/操作面板/开始"},
//               {"at": 3.5, "viewport": [1920, 1080]},             // the window's size in pixels
//               {"at": 4.0, "viewport": [1800, 832], "pixelsPerPoint": 2.13}]}  // and a dense screen's
// "at" is in seconds of unscaled time since the start; an event applies at the first frame at
// or after it, events of one frame in the file's order. A recording also holds its
// "dataVersion" and the "seed" it was played with, and one made from a scene's load its "start"
// (engine::SceneStart): the replay begins that scene the same way, and its times count from that load. An "about" object beside
// them says what a kept recording is of and is not played.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/data/json_document.h"
#include "engine/data/scene_start.h"
#include "engine/input/gamepad_button.h"
#include "engine/input/input_state.h"
#include "engine/input/key.h"
#include "engine/math/vector.h"

namespace engine {
class Engine;
}

namespace app {

class InputScript {
 public:
  struct KeyEvent {
    engine::Key key;
    bool down;
  };
  struct MouseButtonEvent {
    int button;
    bool down;
  };
  struct MouseEvent {
    engine::Vec2 world;
  };
  struct ScreenMouseEvent {
    engine::Vec2 pixels;
  };
  struct PointerEvent {
    int id;
    engine::PointerPhase phase;
    engine::Vec2 pixels;
  };
  struct JoystickEvent {
    std::string joystick;
    engine::Vec2 value;
  };
  struct GamepadEvent {
    engine::GamepadButton button;
    bool down;
  };
  struct FocusLostEvent {};
  struct ClickEvent {
    std::string path;
  };
  struct ViewportEvent {
    engine::Vec2 pixels;
    float pixelsPerPoint = 1;
  };
  struct Event {
    double at;
    std::variant<KeyEvent, MouseButtonEvent, MouseEvent, ScreenMouseEvent, PointerEvent, JoystickEvent, GamepadEvent,
                 FocusLostEvent, ClickEvent, ViewportEvent>
        action;
    std::size_t index;  // in the file, for messages
  };

  // On a problem: nothing, and `error` says "file:line: event N: what".
  static std::optional<InputScript> Read(const std::filesystem::path& file, std::string& error);
  static std::optional<InputScript> Parse(std::string fileName, std::string_view text, std::string& error);
  // A recording already in memory (a kept daily attempt); `fileName` names it in messages.
  static std::optional<InputScript> FromJson(std::string fileName, const engine::Json& root, std::string& error);

  // Applies the events due by `unscaledTime` (a mouse position goes through the main camera to
  // window pixels, a click calls the button's Click). False when one can't apply, with `error`.
  bool ApplyDue(double unscaledTime, engine::Engine& engine, std::string& error);

  // The data version a recording was made with; none for a script written by hand.
  const std::optional<std::string>& dataVersion() const { return dataVersion_; }
  // The seed the recorded run was played with; none for a script or an older recording.
  const std::optional<std::uint64_t>& seed() const { return seed_; }
  // "file:line" of the "seed", for messages about it.
  const std::string& seedWhere() const { return seedWhere_; }
  // The character a bot run played without owning it, which its replay may play too.
  const std::optional<std::string>& trialCharacter() const { return trialCharacter_; }
  const std::string& file() const { return file_; }
  // "file:line" of the "start" and of the "trialCharacter" (the file alone for a recording held
  // in memory), for messages about them.
  const std::string& startWhere() const { return startWhere_; }
  const std::string& trialWhere() const { return trialWhere_; }
  // How the recorded scene was started; none for a script or a whole-session recording.
  const std::optional<engine::SceneStart>& start() const { return start_; }
  // Every event has been applied.
  bool finished() const { return next_ == events_.size(); }

 private:
  static std::optional<InputScript> Build(std::string fileName, const engine::Json& root,
                                          const std::function<int(const engine::Json&)>& lineOf, std::string& error);
  static std::optional<Event> ParseEvent(const engine::Json& data, std::size_t index, std::string& problem);
  bool Apply(const Event& event, engine::Engine& engine, std::string& problem) const;
  std::string Where(const Event& event) const;

  std::string file_;
  std::optional<std::string> dataVersion_;
  std::optional<engine::SceneStart> start_;
  std::optional<std::string> trialCharacter_;
  std::optional<std::uint64_t> seed_;
  std::string seedWhere_;
  std::string startWhere_;
  std::string trialWhere_;
  std::vector<Event> events_;  // by time
  std::vector<int> lines_;     // of each event, by index
  std::size_t next_ = 0;
};

}  // namespace app
