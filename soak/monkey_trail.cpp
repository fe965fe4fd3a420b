/*
 * Keeps the latest text lines in a ring of fixed char buffers and prints them in two ways: Report
 * builds a string for ordinary use, while WriteReport sends nearly the same text through write(2)
 * from a process that is dying. That path reaches the trail through one static pointer, so
 * InstallCrashReport must come first and the trail must outlive its installation.
 */
#include "soak/monkey_trail.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#define SOAK_WITH_SANITIZER 1
#endif

namespace soak {
namespace {

#ifndef SOAK_WITH_SANITIZER
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
#endif

// Only write(2) is safe in a signal handler: no stdio, no allocation.
void WriteText(int fd, const char* text, std::size_t length) {
  while (length > 0) {
    ssize_t written = ::write(fd, text, length);
    if (written <= 0) return;
    text += written;
    length -= static_cast<std::size_t>(written);
  }
}

void WriteText(int fd, const char* text) { WriteText(fd, text, std::strlen(text)); }

// Fills the buffer from its end, so 1204 is stored as 4, 0, 2, 1 and reads forwards. A 64-bit
// value has at most 20 digits, and the do-while gives zero its one digit.
void WriteNumber(int fd, std::uint64_t value) {
  char digits[24];
  std::size_t at = sizeof digits;
  do {
    digits[--at] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value > 0);
  WriteText(fd, digits + at, sizeof digits - at);
}

}  // namespace

void MonkeyTrail::Begin(std::uint64_t seed, std::string replayHead, std::string replayTail) {
  seed_ = seed;
  replayHead_ = std::move(replayHead);
  replayTail_ = std::move(replayTail);
  frame_ = 0;
  count_ = 0;
}

void MonkeyTrail::Add(std::string_view text) {
  // count_ itself is not wrapped, only its remainder is used: with 40 slots the 41st line finds
  // count_ at 40 and overwrites slot 0.
  std::array<char, kLineBytes>& line = lines_[count_++ % kLines];
  std::string prefix = "frame " + std::to_string(frame_) + ": ";
  std::size_t at = std::min(prefix.size(), kLineBytes - 1);
  std::memcpy(line.data(), prefix.data(), at);
  // One byte stays back for the terminator, since the readers treat the slot as a C string: after
  // the 10 bytes of "frame 12: " at most 109 bytes of text fit.
  std::size_t rest = std::min(text.size(), kLineBytes - 1 - at);
  std::memcpy(line.data() + at, text.data(), rest);
  line[at + rest] = '\0';
}

std::vector<std::string> MonkeyTrail::Lines() const {
  std::vector<std::string> lines;
  const std::size_t kept = std::min(count_, kLines);
  // After 43 lines i runs from 3 to 42, reading slots 3 to 39 and then 0 to 2, which is oldest
  // first.
  for (std::size_t i = count_ - kept; i < count_; ++i) lines.emplace_back(lines_[i % kLines].data());
  return lines;
}

std::string MonkeyTrail::Report() const {
  std::string report = "monkey: seed " + std::to_string(seed_) + ", frame " + std::to_string(frame_) +
                       "; the last input events:\n";
  for (const std::string& line : Lines()) report += "  " + line + "\n";
  return report + "monkey: play it again with: " + replayHead_ + " --frames " + std::to_string(frame_) + replayTail_ +
         "\n";
}

void MonkeyTrail::WriteReport(int fd) {
  const MonkeyTrail* trail = installed_;
  if (!trail) return;
  WriteText(fd, "\nmonkey: died at seed ");
  WriteNumber(fd, trail->seed_);
  WriteText(fd, ", frame ");
  WriteNumber(fd, static_cast<std::uint64_t>(trail->frame_));
  WriteText(fd, "; the last input events:\n");
  const std::size_t kept = std::min(trail->count_, kLines);
  for (std::size_t i = trail->count_ - kept; i < trail->count_; ++i) {
    WriteText(fd, "  ");
    WriteText(fd, trail->lines_[i % kLines].data());
    WriteText(fd, "\n");
  }
  WriteText(fd, "monkey: play it again with: ");
  WriteText(fd, trail->replayHead_.c_str());
  WriteText(fd, " --frames ");
  WriteNumber(fd, static_cast<std::uint64_t>(trail->frame_));
  WriteText(fd, trail->replayTail_.c_str());
  WriteText(fd, "\n");
}

void MonkeyTrail::OnFatalSignal(int signal) {
  WriteReport(STDERR_FILENO);
  // The handler was reset on entry: the signal now ends the process as it would have.
  std::raise(signal);
}

void MonkeyTrail::OnSanitizerDeath() { WriteReport(STDERR_FILENO); }

void MonkeyTrail::InstallCrashReport() {
  installed_ = this;
#ifdef SOAK_WITH_SANITIZER
  // The sanitizers catch the crashes themselves and call this after their report.
  __sanitizer_set_death_callback(&MonkeyTrail::OnSanitizerDeath);
#else
  struct sigaction action {};
  action.sa_handler = &MonkeyTrail::OnFatalSignal;
  // Resetting to the default action is what lets the raise in OnFatalSignal end the process
  // instead of entering the handler again.
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal : kFatalSignals) sigaction(signal, &action, nullptr);
#endif
}

void MonkeyTrail::RemoveCrashReport() {
  // A trail replaced by a later install leaves the newer one's report in place.
  if (installed_ != this) return;
  installed_ = nullptr;
#ifdef SOAK_WITH_SANITIZER
  __sanitizer_set_death_callback(nullptr);
#else
  for (int signal : kFatalSignals) std::signal(signal, SIG_DFL);
#endif
}

}  // namespace soak
