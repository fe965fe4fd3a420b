/*
 * Keeps integer settings in memory and mirrors them to a JSON file with a backup. Construction
 * loads both files, moves damaged ones aside and restores from the backup if the main file was
 * damaged. After that each effective change rewrites the whole store through Save, unless saving
 * is disabled or a scratch session is open. A failed save leaves the values in memory and marks
 * them unsaved, so that the next set or delete tries again.
 */
#include "engine/core/key_value_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <functional>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "engine/core/durable_file.h"
#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLogPrefix = "KeyValueStore: ";

enum class FileState { kMissing, kGood, kDamaged };

struct StoreFile {
  FileState state = FileState::kMissing;
  KeyValueStore::EntryMap entries;
  std::string problem;
};

bool FitsInt(const nlohmann::json& number) {
  // Unsigned numbers are compared before any signed conversion: 18446744073709551615 read as int64
  // would become -1 and pass the range check.
  if (number.is_number_unsigned()) return number.get<std::uint64_t>() <= INT_MAX;
  const auto value = number.get<std::int64_t>();
  return value >= INT_MIN && value <= INT_MAX;
}

// The library's message without its "[json.exception.parse_error.101] " prefix and without the
// echo of the offending bytes, which can be as long as the file.
std::string JsonProblem(const nlohmann::json::exception& error) {
  std::string_view text = error.what();
  if (const auto idEnd = text.find("] "); idEnd != std::string_view::npos)
    text.remove_prefix(idEnd + 2);
  // Without the marker, find gives npos and substr keeps the whole text.
  return std::string(text.substr(0, text.find("; last read")));
}

// A key from a damaged file, short enough for one log line.
std::string Quoted(std::string_view key) {
  constexpr std::size_t kLongest = 40;
  if (key.size() <= kLongest) return "\"" + std::string(key) + "\"";
  std::size_t cut = kLongest;
  // key[cut] is the first byte left out. While it is a UTF-8 continuation byte, the cut would
  // split a character: one that fills bytes 39 to 41 moves the cut from 40 to 39 and is dropped
  // whole.
  while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80)
    --cut;  // whole characters
  return "\"" + std::string(key.substr(0, cut)) + "...\"";
}

StoreFile Damaged(std::string problem) { return {FileState::kDamaged, {}, std::move(problem)}; }

// All or nothing: a single value that is not an integer, or doesn't fit an int, makes the whole
// file damaged, and no entries are taken from it.
StoreFile ParseEntries(std::string_view text) {
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    return Damaged("not valid JSON: " + JsonProblem(error));
  }
  if (!document.is_object()) return Damaged("not a JSON object");
  StoreFile file{FileState::kGood, {}, {}};
  for (const auto& [key, value] : document.items()) {
    if (!value.is_number_integer())
      return Damaged("the value of " + Quoted(key) + " is not an integer");
    if (!FitsInt(value))
      return Damaged("the value of " + Quoted(key) + " is outside the int range");
    file.entries.emplace(key, value.get<int>());
  }
  return file;
}

StoreFile ReadStoreFile(const fs::path& path) {
  DurableFile::Contents file = DurableFile::Read(path, KeyValueStore::kMaxFileBytes);
  if (file.missing) return {};
  // A file that can't be opened, is too large or isn't a regular file is treated like broken JSON,
  // so Load moves it aside as well.
  if (!file.problem.empty()) return Damaged(std::move(file.problem));
  return ParseEntries(file.bytes);
}

std::string Serialize(const KeyValueStore::EntryMap& entries) {
  const nlohmann::json document(entries);
  // The replace handler substitutes invalid UTF-8 in a key; the default one would throw in the
  // middle of a save.
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::string PrimaryConsequence(FileState backup, const fs::path& backupPath) {
  switch (backup) {
    case FileState::kGood:
      return "restored the values from " + backupPath.string();
    case FileState::kMissing:
      return "there is no backup, starting with an empty store";
    case FileState::kDamaged:
      break;
  }
  return "the backup is damaged too";
}

}  // namespace

KeyValueStore::KeyValueStore(fs::path folder) : folder_(std::move(folder)) { Load(); }

fs::path KeyValueStore::DefaultFolder(std::string_view appFolder) {
  if (const char* dataHome = std::getenv("XDG_DATA_HOME")) {
    // A relative XDG_DATA_HOME is ignored and HOME decides instead.
    if (const fs::path path(dataHome); path.is_absolute()) return path / appFolder;
  }
  const char* home = std::getenv("HOME");
  // The empty path makes Load turn saving off, leaving a store that lives in memory only.
  if (home == nullptr || *home == '\0') return {};
  return fs::path(home) / ".local" / "share" / appFolder;
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? fallback : found->second;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  const auto found = entries_.find(key);
  // An unchanged value normally costs no write, but after a failed save even setting the same
  // value goes on to Save and retries.
  if (found != entries_.end() && found->second == value && !unsavedChanges_) return;
  entries_.insert_or_assign(std::string(key), value);
  Save();
}

bool KeyValueStore::HasKey(std::string_view key) const { return entries_.contains(key); }

void KeyValueStore::DeleteKey(std::string_view key) {
  const auto found = entries_.find(key);
  // Deleting an absent key likewise serves as a retry while changes are unsaved.
  if (found == entries_.end() && !unsavedChanges_) return;
  if (found != entries_.end()) entries_.erase(found);
  Save();
}

fs::path KeyValueStore::StorePath() const { return folder_ / "prefs.json"; }

fs::path KeyValueStore::BackupPath() const { return DurableFile::BackupOf(StorePath()); }

void KeyValueStore::Load() {
  if (folder_.empty()) {
    savingEnabled_ = false;
    return;
  }
  RemoveLeftoverTemporaries();
  StoreFile primary = ReadStoreFile(StorePath());
  // Read before the primary is handled, because the log line about a damaged primary depends on
  // the backup's state.
  StoreFile backup = ReadStoreFile(BackupPath());
  if (primary.state == FileState::kDamaged) {
    // Must come before the Save below: a write turns the current file into the backup, so a
    // damaged primary left in place would replace the good backup.
    SetAside(StorePath(), primary.problem, PrimaryConsequence(backup.state, BackupPath()));
  }
  if (backup.state == FileState::kDamaged) {
    SetAside(BackupPath(), backup.problem,
             primary.state == FileState::kDamaged ? "starting with an empty store"
                                                  : "the next save makes a new backup");
  }
  if (primary.state == FileState::kGood) {
    entries_ = std::move(primary.entries);
  } else if (primary.state == FileState::kDamaged && backup.state == FileState::kGood) {
    entries_ = std::move(backup.entries);
    Save();
  }
}

void KeyValueStore::RemoveLeftoverTemporaries() const { DurableFile::RemoveTemporaries(StorePath()); }

void KeyValueStore::SetAside(const fs::path& damaged, const std::string& problem,
                             std::string_view consequence) {
  const std::string what =
      std::string(kLogPrefix) + damaged.string() + " is damaged (" + problem + ")";
  fs::path aside;
  if (const std::string error = DurableFile::SetAside(damaged, aside); !error.empty()) {
    // A later save would replace the damaged file that could not be moved, so saving stays off for
    // this store.
    savingEnabled_ = false;
    Log::Write(what + " and could not be moved aside (" + error +
               "); keeping the values in memory only");
    return;
  }
  Log::Write(what + "; moved it to " + aside.string() + "; " + std::string(consequence));
}

void KeyValueStore::BeginScratch() {
  // Scratch sessions don't nest: a second begin keeps the first snapshot, and one EndScratch
  // returns to it.
  if (!scratchSaved_) scratchSaved_ = entries_;
}

void KeyValueStore::EndScratch() {
  if (!scratchSaved_) return;
  entries_ = std::move(*scratchSaved_);
  scratchSaved_.reset();
}

void KeyValueStore::Save() {
  // During a scratch session changes reach memory only, and EndScratch discards them.
  if (!savingEnabled_ || scratchSaved_) return;
  const std::string failure = WriteFiles();
  unsavedChanges_ = !failure.empty();
  if (failure.empty()) {
    saveFailureReported_ = false;
    return;
  }
  // One log line per run of failures; a successful save resets the flag, so a later failure is
  // reported again.
  if (saveFailureReported_) return;
  saveFailureReported_ = true;
  Log::Write(std::string(kLogPrefix) + "could not save " + StorePath().string() + " (" + failure +
             "); keeping the values in memory");
}

std::string KeyValueStore::WriteFiles() const {
  return DurableFile::Write(StorePath(), Serialize(entries_), [this](WriteStep step) { Passed(step); });
}

}  // namespace engine
