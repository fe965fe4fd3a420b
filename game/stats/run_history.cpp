/*
 * Reads the run history once, at construction, and rewrites the whole file on each Add. Load hands
 * the bytes to Parse; a problem at either step empties the list and the table of bests, and
 * SetAside moves the file away before a later save could replace it. `savingEnabled` turns false
 * when there is no folder or when that move fails; from then on Add still updates memory, but Save
 * returns at once.
 */
#include "game/stats/run_history.h"

#include "engine/core/durable_file.h"
#include "engine/core/log.h"

namespace game {

namespace {
constexpr std::string_view kLogPrefix = "RunHistory: ";
constexpr int kFormat = 1;
}  // namespace

engine::Json RunRecord::ToJson() const {
  return engine::Json{{"date", date},   {"character", character}, {"seconds", seconds},
                      {"level", level}, {"score", score},         {"cause", cause}};
}

// Each field's type is checked before it is converted, so a wrong entry gives null instead of an
// exception. Extra keys are ignored.
std::optional<RunRecord> RunRecord::FromJson(const engine::Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  for (const char* text : {"date", "character", "cause"})
    if (!entry.contains(text) || !entry[text].is_string()) return std::nullopt;
  for (const char* number : {"seconds", "level", "score"})
    if (!entry.contains(number) || !entry[number].is_number()) return std::nullopt;
  return RunRecord{entry["date"].get<std::string>(), entry["character"].get<std::string>(), entry["seconds"].get<float>(),
                   entry["level"].get<std::int32_t>(), entry["score"].get<std::int32_t>(), entry["cause"].get<std::string>()};
}

// A strict order: 500 points in 60 seconds beat 400 in 300, and two runs equal in both are neither
// better, so on a tie Add keeps the older best.
bool RunRecord::Better(const RunRecord& a, const RunRecord& b) {
  if (a.score != b.score) return a.score > b.score;
  return a.seconds > b.seconds;
}

RunHistory::RunHistory(std::filesystem::path folder_) : folder(std::move(folder_)) { Load(); }

void RunHistory::Load() {
  // Without a folder, File() would be a bare "history.json" in the working directory, so nothing
  // is read or written.
  if (folder.empty()) {
    savingEnabled = false;
    return;
  }
  engine::DurableFile::RemoveTemporaries(File());
  const engine::DurableFile::Contents file = engine::DurableFile::Read(File(), kMaxFileBytes);
  // A missing file is a fresh start, not damage; saving stays enabled.
  if (file.missing) return;
  std::string problem = file.problem.empty() ? Parse(file.bytes) : file.problem;
  if (problem.empty()) return;
  // Parse fills both containers as it reads, so a bad 12th run leaves 11 behind that must go too.
  runs.clear();
  best.clear();
  SetAside(problem);
}

std::string RunHistory::Parse(std::string_view text) {
  engine::Json document;
  try {
    document = engine::Json::parse(text);
  } catch (const engine::Json::exception&) {
    return "not valid JSON";
  }
  if (!document.is_object() || !document.contains("runs") || !document["runs"].is_array())
    return "no list of runs";
  // One bad entry rejects the whole history. The message counts from 1.
  for (std::size_t i = 0; i < document["runs"].size(); ++i) {
    std::optional<RunRecord> run = RunRecord::FromJson(document["runs"][i]);
    if (!run) return "run " + std::to_string(i + 1) + " is not a run record";
    runs.push_back(*run);
  }
  while (runs.size() > kKept) runs.pop_front();
  // The table may be absent; the bests then start empty and are not worked out from the listed
  // runs.
  if (document.contains("best")) {
    if (!document["best"].is_object()) return "the best runs are not a table";
    for (const auto& [character, entry] : document["best"].items()) {
      std::optional<RunRecord> run = RunRecord::FromJson(entry);
      if (!run) return "the best run of \"" + character + "\" is not a run record";
      best[character] = *run;
    }
  }
  return {};
}

void RunHistory::SetAside(const std::string& problem) {
  const std::string what = std::string(kLogPrefix) + File().string() + " is damaged (" + problem + ")";
  std::filesystem::path aside;
  if (const std::string error = engine::DurableFile::SetAside(File(), aside); !error.empty()) {
    // The damaged file still has its name, and a save would overwrite it.
    savingEnabled = false;
    engine::Log::Write(what + " and could not be moved aside (" + error + "); this session's runs are kept in memory only");
    return;
  }
  engine::Log::Write(what + "; moved it to " + aside.string() + "; the history starts over");
}

void RunHistory::Add(const RunRecord& run) {
  runs.push_back(run);
  while (runs.size() > kKept) runs.pop_front();
  auto known = best.find(run.character);
  // Compared with the stored best, not with the listed runs, so a best outlives its run's removal
  // from the list.
  if (known == best.end() || RunRecord::Better(run, known->second)) best[run.character] = run;
  Save();
}

void RunHistory::Save() {
  if (!savingEnabled) return;
  engine::Json list = engine::Json::array();
  for (const RunRecord& run : runs) list.push_back(run.ToJson());
  engine::Json bestTable = engine::Json::object();
  for (const auto& [character, run] : best) bestTable[character] = run.ToJson();
  const engine::Json document{{"format", kFormat}, {"runs", list}, {"best", bestTable}};
  // With `replace`, text that is not valid UTF-8 is written with replacement characters; the
  // default handler would throw.
  const std::string failure = engine::DurableFile::Write(File(), document.dump(1, ' ', false, engine::Json::error_handler_t::replace) + "\n");
  // Saving stays enabled, so the next Add on this object tries again with this run included.
  if (!failure.empty())
    engine::Log::Write(std::string(kLogPrefix) + "could not save " + File().string() + " (" + failure + "); this run is kept in memory only");
}

}  // namespace game
