#pragma once
// The run history: the last 50 runs (date, character, time, level, score, how the run ended, its
// Heat and whether it was endless), the best run of each character and each character's longest
// endless run, kept in `history.json` beside the store and written as
// durably (temporary file, sync, rename, backup). A damaged file is restored from its backup when
// that is whole, else moved aside, each with one logged line (engine::SavedFile); a folder left
// empty, or one the store does not write, keeps the history in memory only.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/saved_file.h"
#include "engine/data/json_document.h"

namespace engine {
class KeyValueStore;
}

namespace game {

struct RunRecord {
  std::string date;  // the local date, "2026-12-24"
  std::string character;
  float seconds = 0;
  std::int32_t level = 0;
  std::int32_t score = 0;
  std::string cause;  // "crystal destroyed", "gave up", "boss defeated"
  // The Heat it was played at, and whether it went on after the boss (absent in older files: 0,
  // not endless).
  std::int32_t heat = 0;
  bool endless = false;

  engine::Json ToJson() const;
  // Null when the entry is not a run record, or a number of it is out of bounds (RecordBounds).
  static std::optional<RunRecord> FromJson(const engine::Json& entry);
  // The better run: the higher score, then the longer time.
  static bool Better(const RunRecord& a, const RunRecord& b);
};

class RunHistory {
 public:
  static constexpr std::size_t kKept = 50;
  static constexpr std::string_view kFileName = "history.json";
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

  // `writes` false: read only, as when another Shardkeep holds the folder.
  explicit RunHistory(std::filesystem::path folder, bool writes = true);
  // The history beside the store, written only when the store writes.
  static RunHistory Of(const engine::KeyValueStore& store);

  // Adds a finished run, drops the oldest beyond 50, updates its character's best, and saves.
  void Add(const RunRecord& run);
  // Oldest first.
  const std::deque<RunRecord>& Runs() const { return runs; }
  const std::map<std::string, RunRecord>& Best() const { return best; }
  // Each character's longest endless run, its own record beside the best.
  const std::map<std::string, RunRecord>& LongestEndless() const { return longestEndless; }
  std::filesystem::path File() const { return folder / kFileName; }
  void SetWriteObserver(engine::DurableFile::StepHook observer) { file.SetWriteObserver(std::move(observer)); }

 private:
  // Empty when the text is a history (then held), else what is wrong with it (nothing held).
  std::string Read(std::string_view text);
  std::string Parse(std::string_view text);
  void Save();

  std::filesystem::path folder;
  engine::SavedFile file;
  std::deque<RunRecord> runs;
  std::map<std::string, RunRecord> best;
  std::map<std::string, RunRecord> longestEndless;
};

}  // namespace game
