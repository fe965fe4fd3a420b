#pragma once
// What the monkey did last: its seed, the frame it is on and its latest input events, kept in
// fixed storage so that the process can still print them as it dies (a fatal signal, or a
// sanitizer's report), with the command that plays the same run again.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace soak {

class MonkeyTrail {
 public:
  static constexpr std::size_t kLines = 40;
  static constexpr std::size_t kLineBytes = 120;

  // The command that plays the same run again up to the frame it is on: `replayHead`, then
  // " --frames N", then `replayTail` (printed with the report).
  void Begin(std::uint64_t seed, std::string replayHead, std::string replayTail);
  void SetFrame(std::int64_t frame) { frame_ = frame; }
  std::int64_t frame() const { return frame_; }
  // Adds a line "frame N: <text>", dropping the oldest beyond kLines (cut to kLineBytes).
  void Add(std::string_view text);
  // The lines kept, oldest first.
  std::vector<std::string> Lines() const;
  // "seed S, frame F", then the lines, then the replay command.
  std::string Report() const;

  // While installed, a fatal signal or a sanitizer's death prints the report to standard error
  // before the process ends as it would have. One trail at a time.
  void InstallCrashReport();
  void RemoveCrashReport();

 private:
  static void WriteReport(int fd);
  static void OnFatalSignal(int signal);
  static void OnSanitizerDeath();

  static inline MonkeyTrail* installed_ = nullptr;

  std::uint64_t seed_ = 0;
  std::int64_t frame_ = 0;
  std::string replayHead_, replayTail_;
  std::array<std::array<char, kLineBytes>, kLines> lines_{};
  std::size_t count_ = 0;  // lines ever added
};

}  // namespace soak
