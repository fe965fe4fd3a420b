#pragma once
// One file of the save folder beside the store (the run history, a day's best), kept with a
// backup by DurableFile and read so that a repair only ever goes forwards:
//  - a damaged file (unreadable bytes aside) whose backup is whole is first kept aside as
//    `<file>.damaged-<unix time>`, then the backup's bytes are written back over it, the backup
//    left as it is, so that a kill at any moment leaves the damaged file or the repaired one;
//  - a damaged file without a whole backup is moved aside and the file starts over;
//  - a file the system cannot read (permission denied, an I/O error) is never moved or
//    overwritten: nothing is written for the rest of the session, and the log says why.
// Every repair is one log line. A file that may not write (no folder, or the store does not hold
// the folder) is only read, and a damaged one shows its backup's contents.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/durable_file.h"

namespace engine {

class SavedFile {
 public:
  // Reads bytes into the owner's state; empty when they hold what the file should, else the
  // problem in words. Called on the file and, when that is damaged, on its backup.
  using Reader = std::function<std::string(std::string_view bytes)>;

  // `what` names the owner in log lines ("RunHistory"); `inMemory` says what a session that can
  // not write keeps ("this session's runs are kept in memory only").
  SavedFile(std::filesystem::path file, std::uintmax_t maxBytes, bool writes, std::string what, std::string inMemory);

  // True when the file or its backup was read; `startsOver` says what follows when neither was.
  bool Load(const Reader& read, std::string_view startsOver);
  // Writes the file durably (its old contents become the backup); failures are logged.
  bool Save(std::string_view bytes);

  const std::filesystem::path& path() const { return file_; }
  bool writes() const { return writes_; }
  void SetWriteObserver(DurableFile::StepHook observer) { observer_ = std::move(observer); }

 private:
  void RestoreFromBackup(const DurableFile::Contents& damaged, const std::string& problem, std::string_view backupBytes);
  void MoveAside(const std::string& problem, std::string_view startsOver);
  void Log(const std::string& line) const;

  std::filesystem::path file_;
  std::uintmax_t maxBytes_;
  bool writes_;
  std::string what_;
  std::string inMemory_;
  bool keepBackup_ = false;
  DurableFile::StepHook observer_;
};

}  // namespace engine
