#include "engine/core/save_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/durable_file.h"
#include "engine/core/log.h"

namespace engine {
namespace {

std::string ErrnoText() { return std::generic_category().message(errno); }

// The holder's process id as it wrote it, digits only.
std::string HolderOf(int fd) {
  char text[32] = {};
  const ssize_t count = ::pread(fd, text, sizeof text - 1, 0);
  std::string digits;
  for (ssize_t i = 0; i < count && text[i] >= '0' && text[i] <= '9'; ++i) digits += text[i];
  if (digits.empty()) return "another process";
  if (digits == std::to_string(::getpid())) return "another store of this process";
  return "process " + digits;
}

// Through a descriptor of its own, closed at once: the lock's own is read-only, so that a held
// lock never keeps the file system from being remounted read-only.
void WriteHolder(const std::filesystem::path& file) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return;  // the lock holds all the same; only the message to a second process is poorer
  const std::string pid = std::to_string(::getpid()) + "\n";
  (void)!::write(fd, pid.data(), pid.size());
  ::close(fd);
}

}  // namespace

SaveFolderLock::SaveFolderLock(const std::filesystem::path& folder) {
  if (folder.empty()) return;
  if (std::string failure = DurableFile::CreateFolder(folder); !failure.empty()) {
    state_ = State::kUnavailable;
    problem_ = std::move(failure);
    return;
  }
  const std::filesystem::path file = folder / kFileName;
  fd_ = ::open(file.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
  if (fd_ < 0) {
    state_ = State::kUnavailable;
    problem_ = "cannot open " + file.string() + ": " + ErrnoText();
    return;
  }
  int locked;
  do {
    locked = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) {
    state_ = State::kHeld;
    WriteHolder(file);
    return;
  }
  if (errno == EWOULDBLOCK) {
    state_ = State::kHeldElsewhere;
    problem_ = HolderOf(fd_);
  } else if (errno == ENOLCK || errno == ENOSYS || errno == EOPNOTSUPP) {
    // A file system without locks (some network mounts, the browser's): one writer cannot be
    // made sure of, but saving must not stop for it.
    state_ = State::kHeld;
    Log::Write("SaveFolderLock: " + folder.string() + " cannot be locked (" + ErrnoText() +
               "); saving without making sure that no other Shardkeep writes it");
    return;
  } else {
    state_ = State::kUnavailable;
    problem_ = "cannot lock " + file.string() + ": " + ErrnoText();
  }
  Release();
}

SaveFolderLock::SaveFolderLock(SaveFolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), state_(std::exchange(other.state_, State::kNone)), problem_(std::move(other.problem_)) {}

SaveFolderLock& SaveFolderLock::operator=(SaveFolderLock&& other) noexcept {
  if (this != &other) {
    Release();
    fd_ = std::exchange(other.fd_, -1);
    state_ = std::exchange(other.state_, State::kNone);
    problem_ = std::move(other.problem_);
  }
  return *this;
}

SaveFolderLock::~SaveFolderLock() { Release(); }

void SaveFolderLock::Release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace engine
