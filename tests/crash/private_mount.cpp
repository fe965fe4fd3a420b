/*
 * Runs a check in a forked child that has its own mount namespace and a small tmpfs, so filling or
 * remounting that disk leaves the rest of the system alone. The child reports through two
 * channels: the exit code gives the kind of outcome, a pipe carries the text. An empty text from
 * the check means it passed. Remounting is meant for use inside the check, where the mount is
 * visible.
 */
#include "tests/crash/private_mount.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <system_error>

namespace crash {
namespace {
namespace fs = std::filesystem;

constexpr int kExitPassed = 0;
constexpr int kExitFailed = 1;
constexpr int kExitUnavailable = 77;

// Reads errno, so call it straight after the call that failed.
std::string ErrnoText(std::string_view what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteProcFile(const char* path, const std::string& text) {
  const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  ::close(fd);
  return written;
}

// A mount namespace of our own; as an ordinary user inside a user namespace mapping us to root.
std::string EnterPrivateNamespace() {
  // The ids must be read before unshare: inside a new user namespace they are unmapped and would
  // no longer name the real user.
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  if (uid == 0) {
    if (::unshare(CLONE_NEWNS) != 0) return ErrnoText("unshare(CLONE_NEWNS)");
  } else {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return ErrnoText("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
    // An unprivileged process must deny setgroups before it may write gid_map. For uid 1000 the
    // map reads "0 1000 1": root inside is 1000 outside, for one id.
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
      return ErrnoText("mapping the user namespace");
  }
  // Without this, a mount made here could propagate back through a shared / to the namespace we
  // left.
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return ErrnoText("making / private");
  return {};
}

// Leaves through _exit, so the forked copy of the test runner neither runs exit handlers nor
// carries on with the tests.
[[noreturn]] void RunChild(const fs::path& mountPoint, std::size_t bytes, const PrivateMount::Check& check, int report) {
  std::string message = EnterPrivateNamespace();
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (message.empty() && ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options.c_str()) != 0)
    message = ErrnoText("mounting a tmpfs");
  // Stays in force when the setup fails, which lets the caller tell a machine that forbids such
  // mounts from a failed check.
  int code = kExitUnavailable;
  if (message.empty()) {
    try {
      message = check(mountPoint);
    } catch (const std::exception& error) {
      message = std::string("exception: ") + error.what();
    }
    code = message.empty() ? kExitPassed : kExitFailed;
  }
  if (::write(report, message.data(), message.size()) < 0) code = kExitFailed;
  ::_exit(code);
}

}  // namespace

PrivateMount::Result PrivateMount::Run(std::size_t bytes, const Check& check) {
  std::string pattern = (fs::temp_directory_path() / "shardkeep-mount-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {Outcome::kFailed, ErrnoText("mkdtemp")};
  const fs::path mountPoint = pattern;
  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) return {Outcome::kFailed, ErrnoText("pipe")};
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipe[0]);
    RunChild(mountPoint, bytes, check, pipe[1]);
  }
  ::close(pipe[1]);
  Result result;
  char chunk[512];
  // Drain the pipe before waiting: a child with more text than the pipe holds would block in write
  // and never exit. End of file arrives only because the parent closed its own write end.
  for (ssize_t count; (count = ::read(pipe[0], chunk, sizeof chunk)) != 0;) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) break;
    result.message.append(chunk, static_cast<std::size_t>(count));
  }
  ::close(pipe[0]);
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
    result = {Outcome::kFailed, "the check's process did not finish: " + result.message};
  } else {
    const int code = WEXITSTATUS(status);
    result.outcome = code == kExitPassed ? Outcome::kPassed : code == kExitUnavailable ? Outcome::kUnavailable : Outcome::kFailed;
  }
  std::error_code ignored;
  // The tmpfs existed only in the child's namespace, so here the folder is empty and a plain
  // remove is enough.
  fs::remove(mountPoint, ignored);
  return result;
}

std::string PrivateMount::SetReadOnly(const fs::path& mountPoint, bool readOnly) {
  const unsigned long flags = MS_REMOUNT | (readOnly ? MS_RDONLY : 0);
  if (::mount(nullptr, mountPoint.c_str(), nullptr, flags, nullptr) != 0) return ErrnoText("remounting the tmpfs");
  return {};
}

}  // namespace crash
