/*
 * Starts programs with posix_spawn and tells how they ended. Start returns a handle that holds
 * just the process id, and Kill signals that id. Collect is static and takes whichever child of
 * this process ends next, so the caller matches the returned id to its handles. An ended child
 * stays a zombie until it is collected.
 */
#include "app/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

extern char** environ;

namespace app {
namespace {

constexpr std::array<std::pair<int, const char*>, 9> kSignalNames{{{SIGSEGV, "SIGSEGV"},
                                                                    {SIGABRT, "SIGABRT"},
                                                                    {SIGBUS, "SIGBUS"},
                                                                    {SIGFPE, "SIGFPE"},
                                                                    {SIGILL, "SIGILL"},
                                                                    {SIGKILL, "SIGKILL"},
                                                                    {SIGTERM, "SIGTERM"},
                                                                    {SIGINT, "SIGINT"},
                                                                    {SIGTRAP, "SIGTRAP"}}};

// Frees the spawn attributes on every way out.
struct SpawnActions {
  posix_spawn_file_actions_t actions;
  SpawnActions() { posix_spawn_file_actions_init(&actions); }
  ~SpawnActions() { posix_spawn_file_actions_destroy(&actions); }
  SpawnActions(const SpawnActions&) = delete;
  SpawnActions& operator=(const SpawnActions&) = delete;
};

}  // namespace

// A signal outside the table is given by its number: 13 becomes "signal 13".
std::string ChildExit::Describe() const {
  if (!signalled) return "exit code " + std::to_string(code);
  for (const auto& [number, name] : kSignalNames)
    if (number == signal) return name;
  return "signal " + std::to_string(signal);
}

std::optional<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments,
                                                const std::filesystem::path& log, std::string& error) {
  if (arguments.empty()) {
    error = "no program to start";
    return std::nullopt;
  }
  SpawnActions spawn;
  const std::string logFile = log.string();
  // The child carries these out in order: the log must be standard output before it is duplicated
  // to standard error. Sharing one open file, the two streams don't overwrite each other.
  if (posix_spawn_file_actions_addopen(&spawn.actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0) != 0 ||
      posix_spawn_file_actions_addopen(&spawn.actions, STDOUT_FILENO, logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                       0644) != 0 ||
      posix_spawn_file_actions_adddup2(&spawn.actions, STDOUT_FILENO, STDERR_FILENO) != 0) {
    error = "cannot prepare the run's output";
    return std::nullopt;
  }
  // The pointers borrow the strings of `arguments`, which outlive the call; the closing null marks
  // the end of the vector.
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  // argv[0] is taken as a path, without a search of PATH. posix_spawn returns the error number
  // itself, so the message comes from that and not from errno.
  if (const int failed = posix_spawn(&pid, argv[0], &spawn.actions, nullptr, argv.data(), environ); failed != 0) {
    error = "cannot start " + arguments[0] + ": " + std::strerror(failed);
    return std::nullopt;
  }
  return ChildProcess(pid);
}

void ChildProcess::Kill() const { ::kill(pid_, SIGKILL); }

std::optional<std::pair<pid_t, ChildExit>> ChildProcess::Collect(bool block) {
  int status = 0;
  pid_t pid = 0;
  // An interrupted wait is repeated. Otherwise 0 means that no child has ended yet and -1 that
  // there is none to wait for; both come back as nothing.
  do pid = ::waitpid(-1, &status, block ? 0 : WNOHANG);
  while (pid < 0 && errno == EINTR);
  if (pid <= 0) return std::nullopt;
  ChildExit exit;
  if (WIFSIGNALED(status)) {
    exit.signalled = true;
    exit.signal = WTERMSIG(status);
  } else {
    exit.code = WEXITSTATUS(status);
  }
  return std::pair{pid, exit};
}

}  // namespace app
