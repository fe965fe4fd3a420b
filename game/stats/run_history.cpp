/*
 * Turns runs to and from JSON and keeps three collections in step: recent runs, each character's
 * best, and each character's longest endless run. The constructor loads the saved text through
 * Read, which lets Parse fill the collections and empties them again if it reports a problem. Add
 * changes the collections first and then rewrites the whole document through Save, so memory is
 * current even when nothing may be written.
 */
#include "game/stats/run_history.h"

#include "engine/core/json_nesting.h"
#include "engine/core/key_value_store.h"
#include "game/stats/record_bounds.h"

namespace game {

namespace {
constexpr int kFormat = 1;
}  // namespace

engine::Json RunRecord::ToJson() const {
  engine::Json entry{{"date", date},   {"character", character}, {"seconds", seconds},
                     {"level", level}, {"score", score},         {"cause", cause}};
  // Heat and endless are written only when set; FromJson gives an entry without them the same
  // defaults, 0 and false.
  if (heat != 0) entry["heat"] = heat;
  if (endless) entry["endless"] = true;
  return entry;
}

std::optional<RunRecord> RunRecord::FromJson(const engine::Json& entry) {
  if (!entry.is_object()) return std::nullopt;
  // The presence and type of each text are checked first, because get throws on a value of another
  // type, such as a number for "date".
  for (const char* text : {"date", "character", "cause"})
    if (!entry.contains(text) || !entry[text].is_string()) return std::nullopt;
  for (const char* number : {"seconds", "level", "score"})
    if (!entry.contains(number)) return std::nullopt;
  RunRecord run{entry["date"].get<std::string>(), entry["character"].get<std::string>(), 0, 0, 0, entry["cause"].get<std::string>()};
  if (!RecordBounds::ReadSeconds(entry["seconds"], run.seconds) || !RecordBounds::ReadCount(entry["level"], run.level) ||
      !RecordBounds::ReadCount(entry["score"], run.score))
    return std::nullopt;
  if (entry.contains("heat") && !RecordBounds::ReadCount(entry["heat"], run.heat)) return std::nullopt;
  if (entry.contains("endless")) {
    if (!entry["endless"].is_boolean()) return std::nullopt;
    run.endless = entry["endless"].get<bool>();
  }
  return run;
}

// A strict order: 900 points in 300 s beats 900 in 280 s, while two equal runs are neither better,
// so Add keeps the one it already holds.
bool RunRecord::Better(const RunRecord& a, const RunRecord& b) {
  if (a.score != b.score) return a.score > b.score;
  return a.seconds > b.seconds;
}

// The folder member is declared before the file, so it is already set when the file's path is
// built from it. Loading waits for the body, when the collections that Read fills exist.
RunHistory::RunHistory(std::filesystem::path folder_, bool writes)
    : folder(std::move(folder_)),
      file(folder.empty() ? std::filesystem::path() : folder / kFileName, kMaxFileBytes, writes, "RunHistory",
           "this session's runs are kept in memory only") {
  file.Load([this](std::string_view text) { return Read(text); }, "the history starts over");
}

RunHistory RunHistory::Of(const engine::KeyValueStore& store) { return RunHistory(store.Folder(), store.writesToDisk()); }

// Parse fills the collections as it goes, so a fault in the "best" table would leave the runs
// before it held; emptying all three here makes a load all or nothing.
std::string RunHistory::Read(std::string_view text) {
  std::string problem = Parse(text);
  if (!problem.empty()) {
    runs.clear();
    best.clear();
    longestEndless.clear();
  }
  return problem;
}

std::string RunHistory::Parse(std::string_view text) {
  runs.clear();
  best.clear();
  longestEndless.clear();
  // The nesting is checked before the parser runs, so a text refused as too deep is never parsed.
  if (std::string tooDeep = engine::JsonNesting::Problem(text); !tooDeep.empty()) return tooDeep;
  engine::Json document;
  try {
    document = engine::Json::parse(text);
  } catch (const engine::Json::exception&) {
    return "not valid JSON";
  }
  if (!document.is_object() || !document.contains("runs") || !document["runs"].is_array())
    return "no list of runs";
  // One bad entry refuses the whole text. The message counts from 1: index 2 is reported as "run
  // 3".
  for (std::size_t i = 0; i < document["runs"].size(); ++i) {
    std::optional<RunRecord> run = RunRecord::FromJson(document["runs"][i]);
    if (!run) return "run " + std::to_string(i + 1) + " is not a run record";
    runs.push_back(*run);
  }
  while (runs.size() > kKept) runs.pop_front();
  // Both tables may be missing, which leaves them empty; they are not rebuilt from the list of
  // runs.
  if (document.contains("best")) {
    if (!document["best"].is_object()) return "the best runs are not a table";
    for (const auto& [character, entry] : document["best"].items()) {
      std::optional<RunRecord> run = RunRecord::FromJson(entry);
      if (!run) return "the best run of \"" + character + "\" is not a run record";
      best[character] = *run;
    }
  }
  if (document.contains("endless")) {
    if (!document["endless"].is_object()) return "the endless records are not a table";
    for (const auto& [character, entry] : document["endless"].items()) {
      std::optional<RunRecord> run = RunRecord::FromJson(entry);
      if (!run) return "the endless record of \"" + character + "\" is not a run record";
      longestEndless[character] = *run;
    }
  }
  return {};
}

void RunHistory::Add(const RunRecord& run) {
  runs.push_back(run);
  while (runs.size() > kKept) runs.pop_front();
  // The new run is compared with the stored best, not with the list, so a best stays after its run
  // has dropped out of the 50.
  auto known = best.find(run.character);
  if (known == best.end() || RunRecord::Better(run, known->second)) best[run.character] = run;
  if (run.endless) {
    auto longest = longestEndless.find(run.character);
    if (longest == longestEndless.end() || run.seconds > longest->second.seconds) longestEndless[run.character] = run;
  }
  Save();
}

void RunHistory::Save() {
  if (!file.writes()) return;
  engine::Json list = engine::Json::array();
  for (const RunRecord& run : runs) list.push_back(run.ToJson());
  engine::Json bestTable = engine::Json::object();
  for (const auto& [character, run] : best) bestTable[character] = run.ToJson();
  engine::Json document{{"format", kFormat}, {"runs", list}, {"best", bestTable}};
  if (!longestEndless.empty()) {
    engine::Json endlessTable = engine::Json::object();
    for (const auto& [character, run] : longestEndless) endlessTable[character] = run.ToJson();
    document["endless"] = endlessTable;
  }
  // The replace handler puts a substitute character where a name holds invalid UTF-8; the default
  // handler would throw, and the run would not be saved.
  file.Save(document.dump(1, ' ', false, engine::Json::error_handler_t::replace) + "\n");
}

}  // namespace game
