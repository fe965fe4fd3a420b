/*
 * Loads and saves one file through DurableFile, with two flags carrying what Load found on to
 * later saves. writes_ turns false when the file cannot be read, or when a damaged one can be
 * neither kept nor moved aside, and from then on Save refuses at once. keepBackup_ turns true when
 * a repair could not be written, so that the next save spares the good backup. Load therefore has
 * to come before the first Save.
 */
#include "engine/core/saved_file.h"

#include <utility>

#include "engine/core/log.h"

namespace engine {

SavedFile::SavedFile(std::filesystem::path file, std::uintmax_t maxBytes, bool writes, std::string what, std::string inMemory)
    : file_(std::move(file)), maxBytes_(maxBytes), writes_(writes && !file_.empty()), what_(std::move(what)), inMemory_(std::move(inMemory)) {}

void SavedFile::Log(const std::string& line) const { Log::Write(what_ + ": " + line); }

bool SavedFile::Load(const Reader& read, std::string_view startsOver) {
  if (file_.empty()) return false;
  if (writes_) DurableFile::RemoveTemporaries(file_);
  const DurableFile::Contents file = DurableFile::Read(file_, maxBytes_);
  if (file.missing) return false;
  if (file.unreadable) {
    writes_ = false;
    Log(file_.string() + " " + file.problem + "; it is left as it is and " + inMemory_);
    return false;
  }
  // The reader is called only on bytes that came without a problem; a file whose read reported one
  // goes straight to its backup.
  const std::string problem = file.problem.empty() ? read(file.bytes) : file.problem;
  if (problem.empty()) return true;

  const std::filesystem::path backupPath = DurableFile::BackupOf(file_);
  const DurableFile::Contents backup = DurableFile::Read(backupPath, maxBytes_);
  // Stops at the first failed test, so the reader gets the backup only when it exists and came
  // without a problem. When this is true, the owner's reader has already taken in the backup's
  // contents.
  const bool backupWhole = !backup.missing && backup.problem.empty() && read(backup.bytes).empty();
  if (!writes_) {
    Log(file_.string() + " is damaged (" + problem + ")" +
        (backupWhole ? "; showing " + backupPath.string() + " and leaving both as they are" : "; leaving it as it is"));
    return backupWhole;
  }
  if (backupWhole) {
    RestoreFromBackup(file, problem, backup.bytes);
    return true;
  }
  MoveAside(problem, startsOver);
  return false;
}

void SavedFile::RestoreFromBackup(const DurableFile::Contents& damaged, const std::string& problem, std::string_view backupBytes) {
  const std::string what = file_.string() + " is damaged (" + problem + ")";
  std::filesystem::path aside;
  bool moved = false;
  // The bytes already in memory are handed over only when the reader refused them; when the read
  // itself reported a problem, null is passed instead.
  if (const std::string error = DurableFile::KeepAside(file_, damaged.problem.empty() ? &damaged.bytes : nullptr, aside, moved);
      !error.empty()) {
    writes_ = false;
    Log(what + " and no copy of it could be kept (" + error + "); showing " + DurableFile::BackupOf(file_).string() + "; " + inMemory_);
    return;
  }
  const std::string failure = DurableFile::Write(file_, backupBytes, observer_, DurableFile::Backup::kKeep);
  // Until the repair is on disk, the damaged file must not become the backup.
  keepBackup_ = !failure.empty();
  Log(what + "; kept it as " + aside.string() + "; restored " + DurableFile::BackupOf(file_).string() +
      (failure.empty() ? "" : " in memory only (" + failure + ")"));
}

void SavedFile::MoveAside(const std::string& problem, std::string_view startsOver) {
  const std::string what = file_.string() + " is damaged (" + problem + ")";
  std::filesystem::path aside;
  if (const std::string error = DurableFile::SetAside(file_, aside); !error.empty()) {
    writes_ = false;
    Log(what + " and could not be moved aside (" + error + "); " + inMemory_);
    return;
  }
  Log(what + "; moved it to " + aside.string() + "; " + std::string(startsOver));
}

bool SavedFile::Save(std::string_view bytes) {
  if (!writes_) return false;
  const std::string failure =
      DurableFile::Write(file_, bytes, observer_, keepBackup_ ? DurableFile::Backup::kKeep : DurableFile::Backup::kTakeCurrent);
  if (!failure.empty()) {
    Log("could not save " + file_.string() + " (" + failure + "); " + inMemory_);
    return false;
  }
  // Only a write that succeeded clears the flag: the file on disk is whole again, so the next save
  // may take it as the backup.
  keepBackup_ = false;
  return true;
}

}  // namespace engine
