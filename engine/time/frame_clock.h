#pragma once
// Paces the window's loop: after each drawn picture it says how many fixed steps of game time
// real time asks for, so the game runs at the same speed on any display. Headless runs do not
// use it: they run exactly one step per frame.

#include <cstdint>

namespace engine {

class FrameClock {
 public:
  static constexpr int kStepsPerSecond = 60;
  static constexpr double kStep = 1.0 / kStepsPerSecond;
  // When more steps are owed (a slow machine, a stall) the surplus is dropped: the game slows
  // down instead of spiralling into ever longer catch-ups.
  static constexpr int kMaxStepsPerPicture = 4;

  // The steps to run for a picture drawn at `realSecondsNow` (a monotonic clock). The first call
  // after construction or Reset returns 1. Step k after it falls due half a step before k × kStep
  // of real time has passed, so a display at the step rate gets exactly one step per picture
  // despite jitter in its timestamps. Counting from a fixed origin keeps long runs from drifting.
  int StepsDue(double realSecondsNow);

  // Forgets the time owed (after a window drag or a breakpoint): the next call starts afresh.
  void Reset() { started_ = false; }

 private:
  bool started_ = false;
  double origin_ = 0;
  std::int64_t stepsCounted_ = 0;  // steps run or dropped since the origin
};

}  // namespace engine
