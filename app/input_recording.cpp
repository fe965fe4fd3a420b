#include "app/input_recording.h"

#include <fstream>

#include "engine/data/json_text.h"

namespace app {

InputRecording::InputRecording(engine::Engine& engine, std::string dataVersion)
    : recorder_(engine), dataVersion_(std::move(dataVersion)) {}

bool InputRecording::Save(const std::filesystem::path& file, std::string& error) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << engine::PrettyJson(engine::Json::object({{"dataVersion", dataVersion_}, {"events", recorder_.events()}})) << '\n';
  out.close();
  if (!out) error = "cannot write " + file.string();
  return static_cast<bool>(out);
}

}  // namespace app
