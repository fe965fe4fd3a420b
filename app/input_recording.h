#pragma once
// Records the input of a run as it is pushed, and writes it as an input script (the format of
// --input) that --replay plays back: with the same seed, scene and data, the same run.

#include <filesystem>
#include <string>

#include "engine/data/json_document.h"
#include "engine/input/input_listener.h"

namespace engine {
class Engine;
}

namespace app {

class InputRecording final : public engine::InputListener {
 public:
  // `dataVersion` is written with the events, so a replay can tell other data from its own.
  InputRecording(engine::Engine& engine, std::string dataVersion);
  InputRecording(const InputRecording&) = delete;
  InputRecording& operator=(const InputRecording&) = delete;
  ~InputRecording();

  void OnKey(engine::Key key, bool down) override;
  void OnMouseButton(int button, bool down) override;
  void OnMouseScreen(engine::Vec2 pixels) override;
  void OnPointer(int pointerId, engine::Vec2 pixels, engine::PointerPhase phase) override;
  void OnJoystick(std::string_view joystickName, engine::Vec2 value) override;
  void OnGamepadButton(engine::GamepadButton button, bool down) override;
  void OnFocusLost() override;

  // A bot run's character played without owning it: written with the events, so that the
  // replay may play it too.
  void SetTrialCharacter(std::string character) { trialCharacter_ = std::move(character); }

  // False with `error` when the file cannot be written.
  bool Save(const std::filesystem::path& file, std::string& error) const;

 private:
  // An event pushed now takes effect at the next frame: that frame's time.
  engine::Json& Add();

  engine::Engine& engine_;
  std::string dataVersion_;
  std::string trialCharacter_;
  engine::Json events_ = engine::Json::array();
};

}  // namespace app
