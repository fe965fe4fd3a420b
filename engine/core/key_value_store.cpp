/*
 * Keeps a map of integers in memory and mirrors it to a JSON file after each change. Loading takes
 * the folder lock first, then classifies the file and its backup as missing, good, damaged or
 * unreadable, and that pair of states decides whether to adopt, restore, set aside or stay in
 * memory. Setters change the map and then call Save, which passes the whole map to DurableFile
 * through WriteFiles. Four flags link loading to saving: whether saving is allowed, whether memory
 * is ahead of the disk, whether a failure was already logged, and whether the backup must be kept.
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
#include <vector>

#include "engine/core/durable_file.h"
#include "engine/core/json_nesting.h"
#include "engine/core/log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

constexpr std::string_view kLogPrefix = "KeyValueStore: ";

// A damaged file may be set aside and replaced; an unreadable one may be whole, so it must stay
// untouched and turns saving off.
enum class FileState { kMissing, kGood, kDamaged, kUnreadable };

}  // namespace

struct KeyValueStore::LoadedFile {
  FileState state = FileState::kMissing;
  KeyValueStore::EntryMap entries;
  std::string problem;
  std::string bytes;                   // as read, for a copy of a damaged file
  std::vector<std::string> saturated;  // values read as the nearest int
};

namespace {

using StoreFile = KeyValueStore::LoadedFile;

// The integer, or the nearest int to it.
int SaturatedInt(const nlohmann::json& number, bool& saturated) {
  // The parser stores non-negative integers as unsigned and negative ones as signed, so each needs
  // its own range test. 3000000000 takes this branch and becomes 2147483647; -3000000000 takes the
  // signed one and becomes INT_MIN.
  if (number.is_number_unsigned()) {
    const auto value = number.get<std::uint64_t>();
    saturated = value > static_cast<std::uint64_t>(INT_MAX);
    return saturated ? INT_MAX : static_cast<int>(value);
  }
  const auto value = number.get<std::int64_t>();
  saturated = value < INT_MIN || value > INT_MAX;
  return value < INT_MIN ? INT_MIN : value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

// The library's message without its "[json.exception.parse_error.101] " prefix and without the
// echo of the offending bytes, which can be as long as the file.
std::string JsonProblem(const nlohmann::json::exception& error) {
  std::string_view text = error.what();
  if (const auto idEnd = text.find("] "); idEnd != std::string_view::npos)
    text.remove_prefix(idEnd + 2);
  // When the marker is absent, find returns npos and substr keeps the whole message.
  return std::string(text.substr(0, text.find("; last read")));
}

// A key from a damaged file, short enough for one log line.
std::string Quoted(std::string_view key) {
  constexpr std::size_t kLongest = 40;
  if (key.size() <= kLongest) return "\"" + std::string(key) + "\"";
  std::size_t cut = kLongest;
  // Steps back while the first dropped byte continues a UTF-8 character. If a two-byte character
  // fills bytes 39 and 40, key[40] is a continuation byte, so the cut moves to 39 and drops the
  // character whole.
  while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80)
    --cut;  // whole characters
  return "\"" + std::string(key.substr(0, cut)) + "...\"";
}

StoreFile Damaged(std::string problem) { return {FileState::kDamaged, {}, std::move(problem), {}, {}}; }

StoreFile ParseEntries(std::string_view text) {
  // Depth is measured before parsing, so a document nested too deeply is never built.
  if (std::string tooDeep = JsonNesting::Problem(text); !tooDeep.empty()) return Damaged(std::move(tooDeep));
  nlohmann::json document;
  try {
    document = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    return Damaged("not valid JSON: " + JsonProblem(error));
  }
  if (!document.is_object()) return Damaged("not a JSON object");
  StoreFile file{FileState::kGood, {}, {}, {}, {}};
  for (const auto& [key, value] : document.items()) {
    // One bad value rejects the whole file, so that the backup can be used instead of a partial
    // set of entries. Integers too large for 64 bits are parsed as floating point and are rejected
    // here too, not saturated.
    if (!value.is_number_integer())
      return Damaged("the value of " + Quoted(key) + " is not an integer");
    bool saturated = false;
    file.entries.emplace(key, SaturatedInt(value, saturated));
    if (saturated) file.saturated.push_back(Quoted(key));
  }
  return file;
}

StoreFile ReadStoreFile(const fs::path& path) {
  DurableFile::Contents file = DurableFile::Read(path, KeyValueStore::kMaxFileBytes);
  if (file.missing) return {};
  // Must be tested before the general problem check: an unreadable file carries a problem text as
  // well and would otherwise count as damaged and be moved or replaced.
  if (file.unreadable) return {FileState::kUnreadable, {}, std::move(file.problem), {}, {}};
  if (!file.problem.empty()) return Damaged(std::move(file.problem));
  StoreFile parsed = ParseEntries(file.bytes);
  // The bytes are kept only for a file that was read but did not parse, because KeepAside may have
  // to write a copy from them.
  if (parsed.state == FileState::kDamaged) parsed.bytes = std::move(file.bytes);
  return parsed;
}

std::string Serialize(const KeyValueStore::EntryMap& entries) {
  const nlohmann::json document(entries);
  // With the replace handler, a key holding invalid UTF-8 is written with replacement characters;
  // the default handler would throw, and saving must not.
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

}  // namespace

KeyValueStore::KeyValueStore(fs::path folder, Access access) : folder_(std::move(folder)) {
  if (access == Access::kWrite) {
    Load();
    return;
  }
  savingEnabled_ = false;
  if (!folder_.empty()) LoadReadOnly();
}

KeyValueStore::KeyValueStore(fs::path folder, WriteObserver observer) : folder_(std::move(folder)), observer_(std::move(observer)) {
  Load();
}

fs::path KeyValueStore::DefaultFolder(std::string_view appFolder) {
  if (const char* dataHome = std::getenv("XDG_DATA_HOME")) {
    if (const fs::path path(dataHome); path.is_absolute()) return path / appFolder;
  }
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, since joining to it would give a relative path that depends on
  // the working directory.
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
  // value tries the disk again.
  if (found != entries_.end() && found->second == value && !unsavedChanges_) return;
  entries_.insert_or_assign(std::string(key), value);
  Save();
}

void KeyValueStore::SetInts(std::initializer_list<std::pair<std::string_view, int>> values) {
  // Starting from the unsaved flag makes a call that changes nothing retry an earlier failed
  // write.
  bool changed = unsavedChanges_;
  for (const auto& [key, value] : values) {
    const auto found = entries_.find(key);
    if (found != entries_.end() && found->second == value) continue;
    entries_.insert_or_assign(std::string(key), value);
    changed = true;
  }
  if (changed) Save();
}

bool KeyValueStore::HasKey(std::string_view key) const { return entries_.contains(key); }

void KeyValueStore::DeleteKey(std::string_view key) {
  const auto found = entries_.find(key);
  // Deleting an absent key writes only when an earlier save is still owed.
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
  lock_ = SaveFolderLock(folder_);
  if (!lock_.held()) return LoadReadOnly();
  // Done only under the lock: this removes temporaries of any process, including one that another
  // writer would still be using.
  RemoveLeftoverTemporaries();
  StoreFile primary = ReadStoreFile(StorePath());
  StoreFile backup = ReadStoreFile(BackupPath());
  // Both files are checked before anything is repaired, because a write replaces the backup as
  // well as the store; one unreadable file is enough to turn saving off.
  for (const auto& [file, path] : {std::pair{&primary, StorePath()}, std::pair{&backup, BackupPath()}}) {
    if (file->state != FileState::kUnreadable) continue;
    // Whole, perhaps, but out of reach: nothing may replace it.
    savingEnabled_ = false;
    Log::Write(std::string(kLogPrefix) + path.string() + " " + file->problem +
               "; it is left as it is and this session's progress is kept in memory only");
  }
  if (!savingEnabled_) {
    if (primary.state == FileState::kGood) Adopt(primary, StorePath());
    else if (backup.state == FileState::kGood) Adopt(backup, BackupPath());
    return;
  }
  // If both files are missing, no branch applies and the store starts empty. A good primary is
  // used whatever state the backup is in.
  if (primary.state == FileState::kDamaged) RepairPrimary(primary, backup);
  else if (primary.state == FileState::kGood) Adopt(primary, StorePath());
  else if (backup.state == FileState::kGood) {
    Adopt(backup, BackupPath());
    Log::Write(std::string(kLogPrefix) + StorePath().string() + " is missing; restoring the values of " + BackupPath().string());
    Restore();
  }
  // Saving is tested again because RepairPrimary may have turned it off, in which case the damaged
  // backup is left in place too.
  if (backup.state == FileState::kDamaged && savingEnabled_) {
    SetAside(BackupPath(), backup.problem,
             primary.state == FileState::kGood ? "the next save makes a new backup" : "starting with an empty store");
  }
}

void KeyValueStore::RepairPrimary(LoadedFile& primary, LoadedFile& backup) {
  const std::string what = std::string(kLogPrefix) + StorePath().string() + " is damaged (" + primary.problem + ")";
  fs::path aside;
  bool moved = false;
  // Evidence comes first: nothing is written over the damaged file until a copy exists under
  // another name. If that fails, the backup's values are still adopted, but only in memory.
  if (const std::string error = DurableFile::KeepAside(StorePath(), &primary.bytes, aside, moved); !error.empty()) {
    savingEnabled_ = false;
    if (backup.state == FileState::kGood) Adopt(backup, BackupPath());
    Log::Write(what + " and no copy of it could be kept (" + error + "); it is left as it is and the values are kept in memory only");
    return;
  }
  if (backup.state == FileState::kGood) {
    Adopt(backup, BackupPath());
    Log::Write(what + "; kept it as " + aside.string() + "; restoring the values of " + BackupPath().string());
    return Restore();
  }
  Log::Write(what + "; kept it as " + aside.string() + "; " +
             (backup.state == FileState::kMissing ? "there is no backup, starting with an empty store" : "the backup is damaged too"));
  // When KeepAside had to move the file, its old name is already free. Otherwise the damaged file
  // is still there and is removed, because the next ordinary write would turn it into the backup.
  if (moved) return;
  if (const std::string error = DurableFile::Remove(StorePath()); !error.empty()) {
    savingEnabled_ = false;
    Log::Write(std::string(kLogPrefix) + error + "; the values are kept in memory only");
  }
}

void KeyValueStore::LoadReadOnly() {
  StoreFile primary = ReadStoreFile(StorePath());
  // The backup is read only when the primary is not good; the default value stands for a missing
  // file.
  StoreFile backup = primary.state == FileState::kGood ? StoreFile{} : ReadStoreFile(BackupPath());
  if (primary.state == FileState::kGood) Adopt(primary, StorePath());
  else if (backup.state == FileState::kGood) Adopt(backup, BackupPath());
  // The holder repairs it at its next start; this store only says what it read instead.
  if (primary.state == FileState::kDamaged)
    Log::Write(std::string(kLogPrefix) + StorePath().string() + " is damaged (" + primary.problem + "); " +
               (backup.state == FileState::kGood ? "reading " + BackupPath().string() + " instead and " : "") +
               "leaving it as it is, since this store does not hold the folder");
  // Unavailable (the folder cannot be made, its lock file cannot be opened): the first save tries
  // again and says why it failed.
  if (!heldElsewhere()) return;
  savingEnabled_ = false;
  // Another store of this process only reads; saying so is for its first refused write.
  if (lock_.problem().find("this process") != std::string::npos) return;
  // Marks the failure as already told, so the first refused save does not log it a second time.
  saveFailureReported_ = true;
  Log::Write(std::string(kLogPrefix) + folder_.string() + " is in use by " + lock_.problem() +
             ": this one reads the saved progress but saves nothing");
}

void KeyValueStore::Adopt(LoadedFile& file, const fs::path& path) {
  // The entries are moved out, so the loaded file must not be adopted twice. Saturated values are
  // logged here and not while parsing, so only the file whose values are used is reported.
  entries_ = std::move(file.entries);
  for (const std::string& key : file.saturated)
    Log::Write(std::string(kLogPrefix) + "the value of " + key + " in " + path.string() +
               " is beyond the int range; it is read as the nearest int");
}

void KeyValueStore::RemoveLeftoverTemporaries() const { DurableFile::RemoveTemporaries(StorePath()); }

void KeyValueStore::SetAside(const fs::path& damaged, const std::string& problem,
                             std::string_view consequence) {
  const std::string what =
      std::string(kLogPrefix) + damaged.string() + " is damaged (" + problem + ")";
  fs::path aside;
  if (const std::string error = DurableFile::SetAside(damaged, aside); !error.empty()) {
    savingEnabled_ = false;
    Log::Write(what + " and could not be moved aside (" + error +
               "); keeping the values in memory only");
    return;
  }
  Log::Write(what + "; moved it to " + aside.string() + "; " + std::string(consequence));
}

void KeyValueStore::Restore() {
  const std::string failure =
      DurableFile::Write(StorePath(), Serialize(entries_), [this](WriteStep step) { Passed(step); }, DurableFile::Backup::kKeep);
  // A failed restore leaves the values owed to the disk, so the next setter call retries even if
  // it changes nothing.
  unsavedChanges_ = !failure.empty();
  // Until the repair is on disk, the damaged file must not become the backup.
  keepBackup_ = !failure.empty();
  if (failure.empty()) return;
  saveFailureReported_ = true;
  Log::Write(std::string(kLogPrefix) + "could not restore " + StorePath().string() + " (" + failure +
             "); keeping the values in memory");
}

// Each session pushes a full copy of the entries; the stack's size is the nesting depth, and Save
// does nothing until it is empty.
void KeyValueStore::BeginScratch() { scratchSaved_.push_back(entries_); }

void KeyValueStore::EndScratch() {
  // An end without a matching begin changes nothing. No save follows a restore, since the
  // session's changes never reached the disk.
  if (scratchSaved_.empty()) return;
  entries_ = std::move(scratchSaved_.back());
  scratchSaved_.pop_back();
}

void KeyValueStore::Save() {
  if (!scratchSaved_.empty()) return;
  std::string failure;
  // Tested before the saving flag, which is also off when another store holds the folder; the
  // other order would return without reporting the refusal. Such a store never gets as far as
  // WriteFiles, so it does not ask for the lock again.
  if (heldElsewhere()) {
    failure = "the folder is written by " + lock_.problem();
  } else if (!savingEnabled_) {
    return;  // a file that could not be read stays as it is; the load said so
  } else {
    failure = WriteFiles();
  }
  unsavedChanges_ = !failure.empty();
  if (failure.empty()) {
    saveFailureReported_ = false;
    return;
  }
  // Repeated failures log one line; a successful save clears the flag, so a later failure is
  // reported anew.
  if (saveFailureReported_) return;
  saveFailureReported_ = true;
  Log::Write(std::string(kLogPrefix) + "could not save " + StorePath().string() + " (" + failure +
             "); keeping the values in memory");
}

std::string KeyValueStore::WriteFiles() {
  // The folder or its lock file may have become usable since the last attempt, so the lock is
  // requested again before writing. The new attempt can also find another holder, hence the check
  // that follows.
  if (!lock_.held()) lock_ = SaveFolderLock(folder_);
  if (heldElsewhere()) return "the folder is written by " + lock_.problem();
  if (!lock_.held()) return lock_.problem();
  const std::string failure = DurableFile::Write(StorePath(), Serialize(entries_), [this](WriteStep step) { Passed(step); },
                                                 keepBackup_ ? DurableFile::Backup::kKeep : DurableFile::Backup::kTakeCurrent);
  // The primary is now known to be good, so the next write may take it as the backup again.
  if (failure.empty()) keepBackup_ = false;
  return failure;
}

}  // namespace engine
