#pragma once
// The run history: the last 50 runs (date, character, time, level, score, how the run ended) and
// the best run of each character, kept in `history.json` beside the store and written as
// durably (temporary file, sync, rename, backup). A damaged file is moved aside with one logged
// line and the history starts over; a folder left empty keeps the history in memory only.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/json_document.h"

namespace game {

struct RunRecord {
  std::string date;  // the local date, "2026-12-24"
  std::string character;
  float seconds = 0;
  std::int32_t level = 0;
  std::int32_t score = 0;
  std::string cause;  // "crystal destroyed", "gave up", "boss defeated"

  engine::Json ToJson() const;
  // Null when the entry is not a run record.
  static std::optional<RunRecord> FromJson(const engine::Json& entry);
  // The better run: the higher score, then the longer time.
  static bool Better(const RunRecord& a, const RunRecord& b);
};

class RunHistory {
 public:
  static constexpr std::size_t kKept = 50;
  static constexpr std::string_view kFileName = "history.json";
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

  explicit RunHistory(std::filesystem::path folder);

  // Adds a finished run, drops the oldest beyond 50, updates its character's best, and saves.
  void Add(const RunRecord& run);
  // Oldest first.
  const std::deque<RunRecord>& Runs() const { return runs; }
  const std::map<std::string, RunRecord>& Best() const { return best; }
  std::filesystem::path File() const { return folder / kFileName; }

 private:
  void Load();
  // Empty when the text is a history, else what is wrong with it.
  std::string Parse(std::string_view text);
  void SetAside(const std::string& problem);
  void Save();

  std::filesystem::path folder;
  std::deque<RunRecord> runs;
  std::map<std::string, RunRecord> best;
  bool savingEnabled = true;
};

}  // namespace game
