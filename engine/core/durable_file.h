#pragma once
// A file written so that a crash or a power cut never leaves it missing or half written: the new
// contents go to `<file>.tmp`, which is created, written and synced; the current file is
// hard-linked (or copied and synced) to `<file>.bak.tmp`, which is renamed over `<file>.bak`;
// the temporary is renamed over the file; and the folder is synced, so that the renames survive.
// A folder the write has to create is made durable in its parent the same way. Reading refuses
// anything but a regular file of bounded size, and never blocks on a pipe or a device. A damaged
// file is moved aside to `<file>.damaged-<unix time>`, never overwritten.
//
// The store and the run history both keep their files this way.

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

  struct Contents {
    bool missing = false;
    std::string bytes;
    // Empty when the file was read whole; else why it was not ("not a regular file", ...).
    std::string problem;
  };

  static Contents Read(const std::filesystem::path& path, std::uintmax_t maxBytes);
  // Empty on success, else what failed and why; the file and its backup stay as they were.
  static std::string Write(const std::filesystem::path& file, std::string_view bytes, const StepHook& passed = {});
  // Moves a damaged file to an unused aside name (set in `aside`); empty on success, else why not.
  static std::string SetAside(const std::filesystem::path& damaged, std::filesystem::path& aside);
  // Removes the temporaries a crash in the middle of a write may have left.
  static void RemoveTemporaries(const std::filesystem::path& file);
  static std::filesystem::path TemporaryOf(const std::filesystem::path& file);
  static std::filesystem::path BackupOf(const std::filesystem::path& file);
};

}  // namespace engine
