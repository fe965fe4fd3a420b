/*
 * Times consecutive phases by moving one mark forward: Begin sets it, and End stores the time
 * since it.
 */
#include "engine/time/step_timings.h"

namespace engine {

void StepTimings::Begin() {
  seconds_.fill(0);
  phaseStart_ = Clock::now();
}

void StepTimings::End(StepPhase phase) {
  // One reading both ends this phase and starts the next, so no time falls between them.
  Clock::time_point now = Clock::now();
  seconds_[static_cast<std::size_t>(phase)] = std::chrono::duration<double>(now - phaseStart_).count();
  phaseStart_ = now;
}

double StepTimings::totalSeconds() const {
  double total = 0;
  for (double s : seconds_) total += s;
  return total;
}

std::string_view StepTimings::Name(StepPhase phase) {
  // Indexed by enum value, so the order must match StepPhase.
  static constexpr std::array<std::string_view, kPhaseCount> kNames = {"input", "physics", "starts", "updates",
                                                                        "sequences", "tweens", "destruction"};
  return kNames[static_cast<std::size_t>(phase)];
}

}  // namespace engine
