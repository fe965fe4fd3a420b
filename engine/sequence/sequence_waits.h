#pragma once
// What a sequence waits for:
//   co_await WaitSeconds(s);      // scaled game seconds: they stand still while time scale is 0
//   co_await WaitRealSeconds(s);  // unscaled seconds: they run while the game is paused
//   co_await NextFrame();         // exactly one frame
// A wait starts at the scheduler's clock of the moment it suspends and never ends in the frame in
// which it began, so a wait of 0 (or fewer) seconds resumes at the next frame.

#include <cstdint>

#include "engine/sequence/sequence.h"

namespace engine {

class SequenceWait {
 public:
  enum class Clock : std::uint8_t { Frame, Scaled, Unscaled };

  constexpr SequenceWait(Clock clock, double seconds) : clock_(clock), seconds_(seconds) {}

  Clock clock() const { return clock_; }
  double seconds() const { return seconds_; }

  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Frame frame) const noexcept;
  void await_resume() const noexcept {}

 private:
  Clock clock_;
  double seconds_;
};

constexpr SequenceWait WaitSeconds(double seconds) {
  return {SequenceWait::Clock::Scaled, seconds};
}
constexpr SequenceWait WaitRealSeconds(double seconds) {
  return {SequenceWait::Clock::Unscaled, seconds};
}
constexpr SequenceWait NextFrame() { return {SequenceWait::Clock::Frame, 0}; }

}  // namespace engine
