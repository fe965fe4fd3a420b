#pragma once
// Runs a check in a child process with a small tmpfs of its own, mounted in a private mount
// namespace (as root, or as an ordinary user through a user namespace where the system allows
// it), so the check can fill the disk or make it read-only without touching the machine.

#include <filesystem>
#include <functional>
#include <string>

namespace crash {

class PrivateMount {
 public:
  enum class Outcome { kPassed, kFailed, kUnavailable };
  struct Result {
    Outcome outcome = Outcome::kUnavailable;
    std::string message;  // what failed, or why no tmpfs could be made
  };

  // `check` gets the mount point and returns what went wrong (empty when all is well).
  using Check = std::function<std::string(const std::filesystem::path& mountPoint)>;

  static Result Run(std::size_t bytes, const Check& check);
  // Remounts the tmpfs read-only or writable again; empty on success, else why not.
  static std::string SetReadOnly(const std::filesystem::path& mountPoint, bool readOnly);
};

}  // namespace crash
