#pragma once
// Records the input of a whole run as it is pushed (--record), and writes it as an input script
// (the format of --input) that --replay plays back: with the same seed, scene and data, the same
// run.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/data/scene_start.h"
#include "engine/input/input_recorder.h"

namespace app {

class InputRecording {
 public:
  // `dataVersion` is written with the events, so a replay can tell other data from its own.
  InputRecording(engine::Engine& engine, std::string dataVersion);

  // A bot run's character played without owning it: written with the events, so that the
  // replay may play it too.
  void SetTrialCharacter(std::string character) { trialCharacter_ = std::move(character); }
  // The seed the run is played with, so that a replay plays the same run.
  void SetSeed(std::uint64_t seed) { seed_ = seed; }
  // The start the run was given (--heat, --endless), so that a replay begins it the same way.
  void SetStart(engine::SceneStart start) { start_ = std::move(start); }

  // False with `error` when the file cannot be written.
  bool Save(const std::filesystem::path& file, std::string& error) const;

 private:
  engine::InputRecorder recorder_;
  std::string dataVersion_;
  std::string trialCharacter_;
  std::optional<std::uint64_t> seed_;
  std::optional<engine::SceneStart> start_;
};

}  // namespace app
