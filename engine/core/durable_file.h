#pragma once
// A file written so that a crash or a power cut never leaves it missing or half written: the new
// contents go to `<file>.tmp-<process id>`, which is created new (never through a link), written
// and synced; the current file is hard-linked (or copied and synced) to
// `<file>.bak.tmp-<process id>`, which is renamed over `<file>.bak`; the temporary is renamed over
// the file; and the folder is synced, so that the renames survive. A folder the write has to
// create is made durable in its parent the same way. Reading refuses anything but a regular file
// of bounded size, and never blocks on a pipe or a device; a file the system cannot read
// (permission denied, an I/O error) is told apart from a damaged one. A damaged file is kept
// aside as `<file>.damaged-<unix time>`, never overwritten.
//
// The store, the run history and the daily bests all keep their files this way.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>

namespace engine {

class DurableFile {
 public:
  // A write's steps, in order, each told to the step hook when it is done.
  enum class WriteStep {
    kTemporaryCreated,
    kTemporaryWritten,
    kTemporarySynced,
    kBackupLinked,
    kBackupRenamed,
    kStoreRenamed,
    kFolderSynced,
  };
  static constexpr int kWriteStepCount = 7;
  using StepHook = std::function<void(WriteStep)>;
  static constexpr std::uintmax_t kNoLimit = std::numeric_limits<std::uintmax_t>::max();

  // A write's backup step: the current file becomes the backup, or the backup stays as it is (a
  // repair that writes the backup's contents back over a damaged file).
  enum class Backup { kTakeCurrent, kKeep };

  struct Contents {
    bool missing = false;
    // The system refused to open or read it: the file itself may be whole, and must be left be.
    bool unreadable = false;
    std::string bytes;
    // Empty when the file was read whole; else why it was not ("not a regular file", ...).
    std::string problem;
  };

  static Contents Read(const std::filesystem::path& path, std::uintmax_t maxBytes);
  // Empty on success, else what failed and why; the file and its backup stay as they were.
  static std::string Write(const std::filesystem::path& file, std::string_view bytes, const StepHook& passed = {},
                           Backup backup = Backup::kTakeCurrent);
  // Keeps a damaged file under an unused aside name (set in `aside`), leaving the file itself in
  // place (a hard link, else a synced copy of `whole`, its contents when read whole); only when
  // neither can be made is the file moved. `moved` tells which. Empty on success, else why not.
  static std::string KeepAside(const std::filesystem::path& damaged, const std::string* whole,
                               std::filesystem::path& aside, bool& moved);
  // Moves a damaged file to an unused aside name (set in `aside`); empty on success, else why not.
  static std::string SetAside(const std::filesystem::path& damaged, std::filesystem::path& aside);
  // Removes a file (never what a link points at) and syncs its folder; empty on success.
  static std::string Remove(const std::filesystem::path& file);
  // Removes the temporaries a crash in the middle of a write may have left, of any process.
  static void RemoveTemporaries(const std::filesystem::path& file);
  // Creates the folder and its missing ancestors durably; empty on success, else why not.
  static std::string CreateFolder(const std::filesystem::path& folder);
  static std::filesystem::path TemporaryOf(const std::filesystem::path& file);
  static std::filesystem::path BackupOf(const std::filesystem::path& file);
};

}  // namespace engine
