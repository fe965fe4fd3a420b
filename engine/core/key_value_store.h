#pragma once
// Persistent integers by string key (gold, owned characters), kept in `prefs.json` in one folder.
//
// Every write is durable at once: the whole store goes to a temporary file that is synced and
// renamed over `prefs.json`, and the previous good `prefs.json` becomes `prefs.json.bak`. At no
// moment is there no valid `prefs.json` once one existed. A write that fails keeps the value in
// memory and reports on the diagnostic log (once, until a write succeeds again); it never throws.
//
// Loading never throws either. A damaged `prefs.json` (unreadable, not JSON, not an object, a
// value that is not an integer in int range) is renamed to `prefs.json.damaged-<unix time>` and
// the store falls back to `prefs.json.bak`, or starts empty; each damaged file is reported in
// one log line. A temporary file left by a crash in the middle of a write is removed.
//
// A write's steps, in order (each a `WriteStep` told to the write observer when it is done):
// the new `prefs.json.tmp` is created, written and synced; the current `prefs.json` is
// hard-linked (or copied and synced) to `prefs.json.bak.tmp`, which is renamed over
// `prefs.json.bak`; `prefs.json.tmp` is renamed over `prefs.json`; and the folder is synced, so
// that the renames survive a power cut. A folder the write had to create is made durable in its
// parent the same way.
//
// Not thread-safe: one store per folder, used from the game's thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/durable_file.h"

namespace engine {

class KeyValueStore {
 public:
  using EntryMap = std::map<std::string, int, std::less<>>;

  using WriteStep = DurableFile::WriteStep;
  static constexpr int kWriteStepCount = DurableFile::kWriteStepCount;
  // Told of each step of every write as it completes; the crash tests stop writers there.
  using WriteObserver = std::function<void(WriteStep)>;

  // Files larger than this are treated as damaged instead of being read.
  static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

  // Loads `folder/prefs.json`. An empty folder means memory only: nothing is read or written.
  // The folder is created on the first write if it is missing.
  explicit KeyValueStore(std::filesystem::path folder);
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  KeyValueStore(KeyValueStore&&) = default;
  KeyValueStore& operator=(KeyValueStore&&) = default;

  // `$XDG_DATA_HOME/<appFolder>` if XDG_DATA_HOME is set and absolute, else
  // `$HOME/.local/share/<appFolder>`; empty (memory only) when HOME is not set either.
  static std::filesystem::path DefaultFolder(std::string_view appFolder);

  int GetInt(std::string_view key, int fallback = 0) const;
  void SetInt(std::string_view key, int value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  const std::filesystem::path& Folder() const { return folder_; }
  // Every entry in key order (bytewise), as written to the file.
  const EntryMap& Entries() const { return entries_; }

  void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

  // A scratch session (a replay playing a run that is not the player's): from BeginScratch on,
  // writes change memory only, and EndScratch puts every entry back as it was then.
  void BeginScratch();
  void EndScratch();
  bool inScratch() const { return scratchSaved_.has_value(); }

 private:
  std::filesystem::path StorePath() const;
  std::filesystem::path BackupPath() const;

  void Load();
  void RemoveLeftoverTemporaries() const;
  // Moves a damaged file aside and logs why; if it cannot be moved, saving is disabled so that
  // it is never overwritten.
  void SetAside(const std::filesystem::path& damaged, const std::string& problem,
                std::string_view consequence);
  void Save();
  // Empty on success, else what failed and why.
  std::string WriteFiles() const;

  void Passed(WriteStep step) const {
    if (observer_) observer_(step);
  }

  std::filesystem::path folder_;
  EntryMap entries_;
  WriteObserver observer_;
  bool savingEnabled_ = true;
  bool unsavedChanges_ = false;
  bool saveFailureReported_ = false;
  std::optional<EntryMap> scratchSaved_;
};

}  // namespace engine
