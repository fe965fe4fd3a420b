#pragma once
// A child process started from an argument vector (never through a shell), its standard output
// and error going to a log file, and how it ended.

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct ChildExit {
  bool signalled = false;
  int code = 0;    // the exit code, when it exited
  int signal = 0;  // the signal that ended it, when signalled

  // "exit code 3", "SIGSEGV".
  std::string Describe() const;
};

class ChildProcess {
 public:
  // Starts `arguments[0]` with `arguments`; standard input is /dev/null. Nothing (and `error`)
  // when it cannot be started.
  static std::optional<ChildProcess> Start(const std::vector<std::string>& arguments, const std::filesystem::path& log,
                                           std::string& error);

  pid_t pid() const { return pid_; }
  // Ends it at once (SIGKILL); its exit is still to be collected.
  void Kill() const;

  // The next child of this process to end, without waiting when `block` is false (nothing
  // then, while every child still runs).
  static std::optional<std::pair<pid_t, ChildExit>> Collect(bool block);

 private:
  explicit ChildProcess(pid_t pid) : pid_(pid) {}
  pid_t pid_;
};

}  // namespace app
