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

struct FileBytes {
  bool missing = false;
  std::string bytes;
  std::string problem;
};

// What `errno` says right now, in words.
std::string ErrnoText() { return std::generic_category().message(errno); }

std::string Failure(std::string_view action, const fs::path& path) {
  return std::string(action) + " " + path.string() + ": " + ErrnoText();
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  return fs::path(path.string() + std::string(suffix));
}

fs::path TemporaryFor(const fs::path& path) { return WithSuffix(path, ".tmp"); }

std::string ReadAll(int fd, std::string& bytes) {
  char chunk[16384];
  for (;;) {
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count == 0) return {};
    if (count < 0) {
      if (errno == EINTR) continue;
      return "cannot be read: " + ErrnoText();
    }
    bytes.append(chunk, static_cast<std::size_t>(count));
    if (bytes.size() > KeyValueStore::kMaxFileBytes) {
      return "larger than " + std::to_string(KeyValueStore::kMaxFileBytes) + " bytes";
    }
  }
}

// Reads a regular file of at most kMaxFileBytes. Opening does not block, so a pipe or device
// put in the file's place cannot hang the game.
FileBytes ReadRegularFile(const fs::path& path) {
  FileBytes file;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    file.missing = errno == ENOENT || errno == ENOTDIR;
    if (!file.missing) file.problem = "cannot be opened: " + ErrnoText();
    return file;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    file.problem = "cannot be inspected: " + ErrnoText();
  } else if (!S_ISREG(info.st_mode)) {
    file.problem = "not a regular file";
  } else {
    file.problem = ReadAll(fd, file.bytes);
  }
  ::close(fd);
  return file;
}

bool FitsInt(const nlohmann::json& number) {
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
  return std::string(text.substr(0, text.find("; last read")));
}

// A key from a damaged file, short enough for one log line.
std::string Quoted(std::string_view key) {
  constexpr std::size_t kLongest = 40;
  if (key.size() <= kLongest) return "\"" + std::string(key) + "\"";
  std::size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80)
    --cut;  // whole characters
  return "\"" + std::string(key.substr(0, cut)) + "...\"";
}

StoreFile Damaged(std::string problem) { return {FileState::kDamaged, {}, std::move(problem)}; }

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
  FileBytes file = ReadRegularFile(path);
  if (file.missing) return {};
  if (!file.problem.empty()) return Damaged(std::move(file.problem));
  return ParseEntries(file.bytes);
}

std::string Serialize(const KeyValueStore::EntryMap& entries) {
  const nlohmann::json document(entries);
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd, bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
  return true;
}

using Step = KeyValueStore::WriteStep;
using StepHook = std::function<void(Step)>;

// Creates (or truncates) the file, writes it whole and syncs it; `passed` hears of each step.
std::string WriteSynced(const fs::path& path, std::string_view bytes, const StepHook& passed = {}) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return Failure("creating", path);
  if (passed) passed(Step::kTemporaryCreated);
  std::string failure;
  if (!WriteAll(fd, bytes)) {
    failure = Failure("writing", path);
  } else {
    if (passed) passed(Step::kTemporaryWritten);
    if (::fsync(fd) != 0) failure = Failure("syncing", path);
  }
  if (::close(fd) != 0 && failure.empty()) failure = Failure("closing", path);
  if (failure.empty() && passed) passed(Step::kTemporarySynced);
  return failure;
}

// For file systems without hard links.
std::string CopySynced(const fs::path& from, const fs::path& to) {
  const FileBytes file = ReadRegularFile(from);
  if (file.missing) return {};
  if (!file.problem.empty()) return "backing up " + from.string() + ": it " + file.problem;
  return WriteSynced(to, file.bytes);
}

// Makes the current file the backup, atomically: the old backup stays until the new one is
// complete under its final name.
std::string BackUp(const fs::path& current, const fs::path& backup, const StepHook& passed) {
  const fs::path staging = TemporaryFor(backup);
  ::unlink(staging.c_str());
  if (::link(current.c_str(), staging.c_str()) != 0) {
    if (errno == ENOENT) return {};
    // Without hard links the link fails before it looks at `current`: a first save has
    // nothing to back up.
    if (::access(current.c_str(), F_OK) != 0 && errno == ENOENT) return {};
    if (std::string failure = CopySynced(current, staging); !failure.empty()) {
      ::unlink(staging.c_str());
      return failure;
    }
  }
  passed(Step::kBackupLinked);
  if (::rename(staging.c_str(), backup.c_str()) != 0) {
    std::string failure = Failure("renaming", staging);
    ::unlink(staging.c_str());
    return failure;
  }
  passed(Step::kBackupRenamed);
  return {};
}

std::string SyncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return Failure("opening", folder);
  std::string failure;
  // EINVAL: the file system cannot sync folders; there is nothing more to do.
  if (::fsync(fd) != 0 && errno != EINVAL) failure = Failure("syncing", folder);
  ::close(fd);
  return failure;
}

// Creates the folder and its missing ancestors, then syncs each folder that gained an entry, so
// that a new save folder survives a power cut along with the files in it.
std::string CreateFolderDurably(const fs::path& folder) {
  std::error_code error;
  fs::path existing = folder;
  while (!existing.empty() && !fs::exists(existing, error)) existing = existing.parent_path();
  fs::create_directories(folder, error);
  if (error) return "creating the folder " + folder.string() + ": " + error.message();
  if (existing == folder) return {};
  for (fs::path gained = folder.parent_path();; gained = gained.parent_path()) {
    if (std::string failure = SyncFolder(gained.empty() ? fs::path(".") : gained); !failure.empty())
      return failure;
    if (gained == existing || gained.empty()) return {};
  }
}

// `<file>.damaged-<unix time>`, with a counter if that name is taken.
fs::path UnusedAsideName(const fs::path& damaged) {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const std::string stem =
      damaged.string() + ".damaged-" +
      std::to_string(std::chrono::duration_cast<std::chrono::seconds>(now).count());
  fs::path candidate = stem;
  std::error_code error;
  for (int copy = 2; fs::exists(fs::symlink_status(candidate, error)); ++copy) {
    candidate = stem + "-" + std::to_string(copy);
  }
  return candidate;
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
    if (const fs::path path(dataHome); path.is_absolute()) return path / appFolder;
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return {};
  return fs::path(home) / ".local" / "share" / appFolder;
}

int KeyValueStore::GetInt(std::string_view key, int fallback) const {
  const auto found = entries_.find(key);
  return found == entries_.end() ? fallback : found->second;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
  const auto found = entries_.find(key);
  if (found != entries_.end() && found->second == value && !unsavedChanges_) return;
  entries_.insert_or_assign(std::string(key), value);
  Save();
}

bool KeyValueStore::HasKey(std::string_view key) const { return entries_.contains(key); }

void KeyValueStore::DeleteKey(std::string_view key) {
  const auto found = entries_.find(key);
  if (found == entries_.end() && !unsavedChanges_) return;
  if (found != entries_.end()) entries_.erase(found);
  Save();
}

fs::path KeyValueStore::StorePath() const { return folder_ / "prefs.json"; }

fs::path KeyValueStore::BackupPath() const { return WithSuffix(StorePath(), ".bak"); }

void KeyValueStore::Load() {
  if (folder_.empty()) {
    savingEnabled_ = false;
    return;
  }
  RemoveLeftoverTemporaries();
  StoreFile primary = ReadStoreFile(StorePath());
  StoreFile backup = ReadStoreFile(BackupPath());
  if (primary.state == FileState::kDamaged) {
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

void KeyValueStore::RemoveLeftoverTemporaries() const {
  std::error_code ignored;
  fs::remove(TemporaryFor(StorePath()), ignored);
  fs::remove(TemporaryFor(BackupPath()), ignored);
}

void KeyValueStore::SetAside(const fs::path& damaged, const std::string& problem,
                             std::string_view consequence) {
  const std::string what =
      std::string(kLogPrefix) + damaged.string() + " is damaged (" + problem + ")";
  const fs::path aside = UnusedAsideName(damaged);
  std::error_code error;
  fs::rename(damaged, aside, error);
  if (error) {
    savingEnabled_ = false;
    Log::Write(what + " and could not be moved aside (" + error.message() +
               "); keeping the values in memory only");
    return;
  }
  Log::Write(what + "; moved it to " + aside.string() + "; " + std::string(consequence));
}

void KeyValueStore::Save() {
  if (!savingEnabled_) return;
  const std::string failure = WriteFiles();
  unsavedChanges_ = !failure.empty();
  if (failure.empty()) {
    saveFailureReported_ = false;
    return;
  }
  if (saveFailureReported_) return;
  saveFailureReported_ = true;
  Log::Write(std::string(kLogPrefix) + "could not save " + StorePath().string() + " (" + failure +
             "); keeping the values in memory");
}

std::string KeyValueStore::WriteFiles() const {
  if (std::string failure = CreateFolderDurably(folder_); !failure.empty()) return failure;
  const StepHook passed = [this](Step step) { Passed(step); };
  const fs::path temporary = TemporaryFor(StorePath());
  std::string failure = WriteSynced(temporary, Serialize(entries_), passed);
  if (failure.empty()) failure = BackUp(StorePath(), BackupPath(), passed);
  if (failure.empty() && ::rename(temporary.c_str(), StorePath().c_str()) != 0) {
    failure = Failure("renaming", temporary);
  }
  if (!failure.empty()) {
    ::unlink(temporary.c_str());
    return failure;
  }
  Passed(Step::kStoreRenamed);
  failure = SyncFolder(folder_);
  if (failure.empty()) Passed(Step::kFolderSynced);
  return failure;
}

}  // namespace engine
