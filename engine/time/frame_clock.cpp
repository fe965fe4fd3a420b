/*
 * Turns real time into fixed steps owed.
 */
#include "engine/time/frame_clock.h"

#include <algorithm>
#include <cmath>

namespace engine {

int FrameClock::StepsDue(double realSecondsNow) {
  if (!started_) {
    started_ = true;
    origin_ = realSecondsNow;
    stepsCounted_ = 0;
    return 1;
  }
  double elapsedSteps = (realSecondsNow - origin_) * kStepsPerSecond;
  // Rounds to the nearest step: 0.025 s is 1.5 steps, which gives 2.
  auto stepsByNow = static_cast<std::int64_t>(std::floor(elapsedSteps + 0.5));
  std::int64_t owed = std::max<std::int64_t>(stepsByNow - stepsCounted_, 0);
  // Counts the whole debt, so steps above the cap are dropped, not postponed.
  stepsCounted_ += owed;
  return static_cast<int>(std::min<std::int64_t>(owed, kMaxStepsPerPicture));
}

}  // namespace engine
