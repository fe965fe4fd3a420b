#pragma once
// The daily run's best attempt of one day, with its recording, kept in `daily/<date>.json` beside
// the store and written as durably as the store (temporary file, sync, rename, backup). An
// attempt is kept when it beats the day's best: it lasted longer, or as long with a higher
// score. Saving prunes the files of older days to the latest few, regular files in the folder
// only (a link in their place, or a `daily` that is a link to another folder, is left alone). A
// damaged file is restored from its backup when that is whole, else moved aside and the day
// starts without a best (engine::SavedFile); a store folder left empty (a headless run), or one
// the store does not write, keeps the best in memory only.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/saved_file.h"
#include "engine/data/json_document.h"

namespace engine {
class KeyValueStore;
}

namespace game {

struct DailyAttempt {
  std::string date;
  float seconds = 0;
  std::int32_t score = 0;
  std::int32_t level = 0;
  // The input of the attempt from the game scene's load, as an input script with its start.
  engine::Json recording;

  engine::Json ToJson() const;
  // The recording ("dataVersion", "start", "events") with "about": {"date", "seconds", "score",
  // "level"} beside.
  // Null when the file's contents are not an attempt: a part missing, a number out of bounds
  // (RecordBounds), or nested deeper than engine::JsonNesting allows (refused before copying).
  static std::optional<DailyAttempt> FromJson(const engine::Json& file);
  // The better attempt: the longer survival, then the higher score.
  static bool Better(const DailyAttempt& a, const DailyAttempt& b);
};

class DailyBest {
 public:
  static constexpr std::string_view kFolder = "daily";
  // Days whose best is kept, the latest ones.
  static constexpr std::size_t kDaysKept = 7;
  // A ten-minute recording is a few megabytes; anything far larger is not ours.
  static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

  // `date` is "2026-12-24" (LocalDate). `writes` false: read only, as when another Shardkeep
  // holds the folder.
  DailyBest(std::filesystem::path storeFolder, std::string date, bool writes = true);
  // The day's best beside the store, written only when the store writes.
  static DailyBest Of(const engine::KeyValueStore& store, std::string date);

  const std::optional<DailyAttempt>& best() const { return best_; }
  // Keeps the attempt when it beats the day's best and saves it; true when kept.
  bool Offer(const DailyAttempt& attempt);
  std::filesystem::path File() const;
  void SetWriteObserver(engine::DurableFile::StepHook observer) { file_.SetWriteObserver(std::move(observer)); }

 private:
  // Empty when the text is this day's attempt (then held), else what is wrong with it.
  std::string Read(std::string_view text);
  // The folder is a real one (or not made yet), not a link to somewhere else.
  bool FolderIsOurs() const;
  void Save();
  void PruneOlderDays() const;

  std::filesystem::path folder_;
  std::string date_;
  engine::SavedFile file_;
  std::optional<DailyAttempt> best_;
};

}  // namespace game
