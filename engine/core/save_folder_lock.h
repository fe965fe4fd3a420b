#pragma once
// One writer per save folder: an advisory lock (flock) on `<folder>/prefs.lock`, taken without
// waiting and held for as long as this object lives. A second process on the same folder cannot
// have it and learns which process holds it (the holder writes its id into the file); it must
// then only read. The system frees the lock when the holder ends in any way, a kill included.
// A second lock on the same folder in the same process is refused as well. On a file system
// that has no locks the lock counts as held, with one log line saying so.

#include <filesystem>
#include <string>

namespace engine {

class SaveFolderLock {
 public:
  enum class State {
    kNone,           // no folder: nothing to lock
    kHeld,           // this process may write the folder
    kHeldElsewhere,  // another process (or another store here) writes it
    kUnavailable,    // the folder or its lock file cannot be made; see problem()
  };

  static constexpr const char* kFileName = "prefs.lock";

  SaveFolderLock() = default;
  // Makes the folder if it is missing and tries the lock once.
  explicit SaveFolderLock(const std::filesystem::path& folder);
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;
  SaveFolderLock(SaveFolderLock&& other) noexcept;
  SaveFolderLock& operator=(SaveFolderLock&& other) noexcept;
  ~SaveFolderLock();

  State state() const { return state_; }
  bool held() const { return state_ == State::kHeld; }
  // Held elsewhere: who holds it ("process 1234"); unavailable: what failed and why.
  const std::string& problem() const { return problem_; }

 private:
  void Release();

  int fd_ = -1;
  State state_ = State::kNone;
  std::string problem_;
};

}  // namespace engine
