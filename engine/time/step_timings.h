#pragma once
// How long each phase of the last engine step took, on the steady clock: cheap enough to run
// every frame (one clock read per phase, nothing allocated), for the frame-time overlay and the
// benchmarks.

#include <array>
#include <chrono>
#include <cstddef>
#include <string_view>

namespace engine {

enum class StepPhase { Input, Physics, Starts, Updates, Sequences, Tweens, Destruction };

class StepTimings {
 public:
  static constexpr std::size_t kPhaseCount = 7;

  // At the start of a step: the phases to come are timed from here.
  void Begin();
  // The phase that has just ended (phases end in the order of the step).
  void End(StepPhase phase);

  double seconds(StepPhase phase) const { return seconds_[static_cast<std::size_t>(phase)]; }
  // The whole step.
  double totalSeconds() const;
  static std::string_view Name(StepPhase phase);

 private:
  using Clock = std::chrono::steady_clock;
  std::array<double, kPhaseCount> seconds_{};
  Clock::time_point phaseStart_;
};

}  // namespace engine
