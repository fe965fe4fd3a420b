#pragma once
// Persistent integers by string key (gold, owned characters), kept in `prefs.json` in one folder.
//
// One process writes a folder at a time: the store holds the folder's lock (SaveFolderLock) for
// its whole life. A store that cannot have it (another Shardkeep is running on the folder) reads
// what is saved, repairs and writes nothing, keeps its changes in memory and says so in one log
// line; `heldElsewhere()` tells the game, so that it can tell the player.
//
// Every write is durable at once: the whole store goes to a temporary file that is synced and
// renamed over `prefs.json`, and the previous good `prefs.json` becomes `prefs.json.bak`. At no
// moment is there no valid `prefs.json` once one existed. A write that fails keeps the value in
// memory and reports on the diagnostic log (once, until a write succeeds again); it never throws.
//
// Loading never throws either, and repairs only forwards. A damaged `prefs.json` (not JSON, not
// an object, a value that is not an integer) is first kept aside as
// `prefs.json.damaged-<unix time>`; the values of a good `prefs.json.bak` are then written back
// over it with the backup left as it is, so that a kill at any moment of the repair leaves the
// damaged file or the repaired one beside the good backup. A missing `prefs.json` beside a good
// backup is restored the same way. A file the system cannot read (permission denied, an I/O
// error) is never moved or overwritten: the store keeps its values in memory only and says why.
// An integer beyond the int range is read as the nearest int. Each repair is one log line; a
// temporary file left by a crash in the middle of a write is removed.
//
// A write's steps, in order (each a `WriteStep` told to the write observer when it is done):
// the new `prefs.json.tmp-<process id>` is created, written and synced; the current `prefs.json`
// is hard-linked (or copied and synced) to `prefs.json.bak.tmp-<process id>`, which is renamed
// over `prefs.json.bak`; the temporary is renamed over `prefs.json`; and the folder is synced,
// so that the renames survive a power cut. A folder the store had to create is made durable in
// its parent the same way.
//
// Not thread-safe: one store per folder, used from the game's thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/durable_file.h"
#include "engine/core/save_folder_lock.h"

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

  // kReadOnly: the folder is read and neither locked, repaired nor written (a replay playing
  // beside the player's game); changes stay in memory without a word.
  enum class Access { kWrite, kReadOnly };

  // Loads `folder/prefs.json`. An empty folder means memory only: nothing is read or written.
  // The folder is created at once, for its lock.
  explicit KeyValueStore(std::filesystem::path folder, Access access = Access::kWrite);
  // The same, with the write observer already listening to the repairs loading may write.
  KeyValueStore(std::filesystem::path folder, WriteObserver observer);
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;
  KeyValueStore(KeyValueStore&&) = default;
  KeyValueStore& operator=(KeyValueStore&&) = default;

  // `$XDG_DATA_HOME/<appFolder>` if XDG_DATA_HOME is set and absolute, else
  // `$HOME/.local/share/<appFolder>`; empty (memory only) when HOME is not set either.
  static std::filesystem::path DefaultFolder(std::string_view appFolder);

  int GetInt(std::string_view key, int fallback = 0) const;
  void SetInt(std::string_view key, int value);
  // Several values in one durable write: a kill mid-write leaves all of them old or all new
  // (a purchase's price and what it bought).
  void SetInts(std::initializer_list<std::pair<std::string_view, int>> values);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);

  const std::filesystem::path& Folder() const { return folder_; }
  // Every entry in key order (bytewise), as written to the file.
  const EntryMap& Entries() const { return entries_; }

  void SetWriteObserver(WriteObserver observer) { observer_ = std::move(observer); }

  // Another Shardkeep writes this folder: this store saves nothing.
  bool heldElsewhere() const { return lock_.state() == SaveFolderLock::State::kHeldElsewhere; }
  // Who holds the folder, or why it cannot be used; empty when this store may write it.
  std::string lockProblem() const { return lock_.held() ? std::string() : lock_.problem(); }
  // Changes reach the disk: a folder, its lock, readable files and no scratch session. The run
  // history and the daily bests beside the store write only when this holds.
  bool writesToDisk() const { return savingEnabled_ && scratchSaved_.empty(); }

  // A scratch session (a replay playing a run that is not the player's): from BeginScratch on,
  // writes change memory only, and EndScratch puts every entry back as it was then. Sessions
  // nest (a best run watched from within a --replay); writes reach the disk again only once the
  // outermost has ended.
  void BeginScratch();
  void EndScratch();
  bool inScratch() const { return !scratchSaved_.empty(); }

  // A file as loading found it (defined with the loader).
  struct LoadedFile;

 private:
  std::filesystem::path StorePath() const;
  std::filesystem::path BackupPath() const;

  void Load();
  // Without the folder's lock: the saved values, read and left exactly as they are.
  void LoadReadOnly();
  void RemoveLeftoverTemporaries() const;
  // Moves a damaged backup aside and logs why; if it cannot be moved, saving is disabled so that
  // it is never overwritten.
  void SetAside(const std::filesystem::path& damaged, const std::string& problem,
                std::string_view consequence);
  // Takes the file's entries as the store's, saying which were read as the nearest int.
  void Adopt(LoadedFile& file, const std::filesystem::path& path);
  // Keeps a damaged `prefs.json` aside, then restores the backup over it or starts empty.
  void RepairPrimary(LoadedFile& primary, LoadedFile& backup);
  // Writes the entries over a missing or damaged `prefs.json`, leaving the backup as it is.
  void Restore();
  void Save();
  // Empty on success, else what failed and why.
  std::string WriteFiles();

  void Passed(WriteStep step) const {
    if (observer_) observer_(step);
  }

  std::filesystem::path folder_;
  SaveFolderLock lock_;
  EntryMap entries_;
  WriteObserver observer_;
  bool savingEnabled_ = true;
  bool unsavedChanges_ = false;
  bool saveFailureReported_ = false;
  bool keepBackup_ = false;
  std::vector<EntryMap> scratchSaved_;
};

}  // namespace engine
