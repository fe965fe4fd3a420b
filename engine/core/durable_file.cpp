#include "engine/core/durable_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <system_error>
#include <vector>

namespace engine {
namespace fs = std::filesystem;

namespace {

// What `errno` says right now, in words.
std::string ErrnoText() { return std::generic_category().message(errno); }

std::string Failure(std::string_view action, const fs::path& path) {
  return std::string(action) + " " + path.string() + ": " + ErrnoText();
}

fs::path WithSuffix(const fs::path& path, std::string_view suffix) {
  return fs::path(path.string() + std::string(suffix));
}

constexpr std::string_view kTemporarySuffix = ".tmp";

// Each process writes its own temporary, so that two writers never share one.
fs::path TemporaryFor(const fs::path& path) {
  return WithSuffix(path, std::string(kTemporarySuffix) + "-" + std::to_string(::getpid()));
}

std::string ReadAll(int fd, std::string& bytes, std::uintmax_t maxBytes, bool& unreadable) {
  char chunk[16384];
  for (;;) {
    const ssize_t count = ::read(fd, chunk, sizeof chunk);
    if (count == 0) return {};
    if (count < 0) {
      if (errno == EINTR) continue;
      unreadable = true;
      return "cannot be read: " + ErrnoText();
    }
    bytes.append(chunk, static_cast<std::size_t>(count));
    if (bytes.size() > maxBytes) {
      return "larger than " + std::to_string(maxBytes) + " bytes";
    }
  }
}


}  // namespace

// Reads a regular file of at most `maxBytes`. Opening does not block, so a pipe or device
// put in the file's place cannot hang the game.
DurableFile::Contents DurableFile::Read(const fs::path& path, std::uintmax_t maxBytes) {
  Contents file;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    file.missing = errno == ENOENT || errno == ENOTDIR;
    file.unreadable = !file.missing;
    if (file.unreadable) file.problem = "cannot be opened: " + ErrnoText();
    return file;
  }
  struct stat info {};
  if (::fstat(fd, &info) != 0) {
    file.unreadable = true;
    file.problem = "cannot be inspected: " + ErrnoText();
  } else if (!S_ISREG(info.st_mode)) {
    file.problem = "not a regular file";
  } else {
    file.problem = ReadAll(fd, file.bytes, maxBytes, file.unreadable);
  }
  ::close(fd);
  return file;
}


namespace {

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

using Step = DurableFile::WriteStep;
using StepHook = DurableFile::StepHook;

// Creates the file anew (a file or a link left in its place is removed, never written through),
// writes it whole and syncs it; `passed` hears of each step.
std::string WriteSynced(const fs::path& path, std::string_view bytes, const StepHook& passed = {}) {
  ::unlink(path.c_str());
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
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
  const DurableFile::Contents file = DurableFile::Read(from, DurableFile::kNoLimit);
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

// `<file>.tmp` (as older versions wrote it) or `<file>.tmp-<digits>`.
bool IsTemporaryOf(const std::string& name, const std::string& file) {
  const std::string stem = file + std::string(kTemporarySuffix);
  if (name.rfind(stem, 0) != 0) return false;
  if (name.size() == stem.size()) return true;
  if (name[stem.size()] != '-' || name.size() == stem.size() + 1) return false;
  for (std::size_t i = stem.size() + 1; i < name.size(); ++i)
    if (name[i] < '0' || name[i] > '9') return false;
  return true;
}

fs::path FolderOf(const fs::path& file) {
  const fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

}  // namespace

fs::path DurableFile::TemporaryOf(const fs::path& file) { return TemporaryFor(file); }

fs::path DurableFile::BackupOf(const fs::path& file) { return WithSuffix(file, ".bak"); }

void DurableFile::RemoveTemporaries(const fs::path& file) {
  const std::string name = file.filename().string(), backup = BackupOf(file).filename().string();
  std::error_code error;
  std::vector<fs::path> leftovers;
  for (const auto& entry : fs::directory_iterator(FolderOf(file), error)) {
    const std::string found = entry.path().filename().string();
    if (IsTemporaryOf(found, name) || IsTemporaryOf(found, backup)) leftovers.push_back(entry.path());
  }
  for (const fs::path& leftover : leftovers) ::unlink(leftover.c_str());
}

std::string DurableFile::CreateFolder(const fs::path& folder) { return CreateFolderDurably(folder); }

std::string DurableFile::SetAside(const fs::path& damaged, fs::path& aside) {
  aside = UnusedAsideName(damaged);
  if (::rename(damaged.c_str(), aside.c_str()) != 0) return ErrnoText();
  (void)SyncFolder(FolderOf(damaged));  // moved all the same; a power cut can at worst undo it
  return {};
}

std::string DurableFile::KeepAside(const fs::path& damaged, const std::string* whole, fs::path& aside, bool& moved) {
  moved = false;
  aside = UnusedAsideName(damaged);
  bool kept = ::link(damaged.c_str(), aside.c_str()) == 0;
  if (!kept && whole) {
    kept = WriteSynced(aside, *whole).empty();
    if (!kept) ::unlink(aside.c_str());
  }
  if (kept) {
    (void)SyncFolder(FolderOf(damaged));  // the damaged file itself is still in place
    return {};
  }
  moved = true;
  return SetAside(damaged, aside);
}

std::string DurableFile::Remove(const fs::path& file) {
  if (::unlink(file.c_str()) != 0 && errno != ENOENT) return Failure("removing", file);
  return SyncFolder(FolderOf(file));
}

std::string DurableFile::Write(const fs::path& file, std::string_view bytes, const StepHook& passed, Backup backup) {
  const fs::path folder = file.parent_path();
  if (std::string failure = CreateFolderDurably(folder); !failure.empty()) return failure;
  const StepHook tell = [&passed](Step step) {
    if (passed) passed(step);
  };
  const fs::path temporary = TemporaryFor(file);
  std::string failure = WriteSynced(temporary, bytes, tell);
  if (failure.empty() && backup == Backup::kTakeCurrent) failure = BackUp(file, BackupOf(file), tell);
  if (failure.empty() && ::rename(temporary.c_str(), file.c_str()) != 0) failure = Failure("renaming", temporary);
  if (!failure.empty()) {
    ::unlink(temporary.c_str());
    return failure;
  }
  tell(Step::kStoreRenamed);
  failure = SyncFolder(folder.empty() ? fs::path(".") : folder);
  if (failure.empty()) tell(Step::kFolderSynced);
  return failure;
}

}  // namespace engine
