/*
 * Gathers events through the engine's recorder and writes them as one JSON object, with the trial
 * character only when one is set.
 */
#include "app/input_recording.h"

#include <fstream>

#include "engine/data/json_text.h"

namespace app {

InputRecording::InputRecording(engine::Engine& engine, std::string dataVersion)
    : recorder_(engine), dataVersion_(std::move(dataVersion)) {}

bool InputRecording::Save(const std::filesystem::path& file, std::string& error) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  engine::Json recording = engine::Json::object({{"dataVersion", dataVersion_}});
  if (!trialCharacter_.empty()) recording["trialCharacter"] = trialCharacter_;
  recording["events"] = recorder_.events();
  out << engine::PrettyJson(recording) << '\n';
  // Closing flushes the buffer, so a late write failure still shows in the stream state tested
  // next.
  out.close();
  if (!out) error = "cannot write " + file.string();
  return static_cast<bool>(out);
}

}  // namespace app
