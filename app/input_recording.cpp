#include "app/input_recording.h"

#include "app/json_file.h"
#include "engine/data/data_catalog.h"
#include "game/stats/daily_best.h"

namespace app {

// A kept daily attempt is a recording too: the Daily panel and --replay read the same files.
static_assert(game::DailyBest::kMaxFileBytes == engine::DataCatalog::kMaxRecordingBytes);

InputRecording::InputRecording(engine::Engine& engine, std::string dataVersion)
    : recorder_(engine), dataVersion_(std::move(dataVersion)) {}

bool InputRecording::Save(const std::filesystem::path& file, std::string& error) const {
  engine::Json recording = engine::Json::object({{"dataVersion", dataVersion_}});
  if (!trialCharacter_.empty()) recording["trialCharacter"] = trialCharacter_;
  // As text, like a start's seed: a JSON number does not keep 64 bits everywhere.
  if (seed_) recording["seed"] = std::to_string(*seed_);
  if (start_) recording["start"] = start_->ToJson();
  recording["events"] = recorder_.events();
  return JsonFile::Write(file, recording, error, engine::DataCatalog::kMaxRecordingBytes);
}

}  // namespace app
