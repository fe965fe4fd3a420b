/*
 * Plays a stretch of the game as fast as the machine allows, counting fixed steps and timing them
 * by the real clock. Run returns the figures, and Describe makes a line of text from them.
 */
#include "app/fast_forward.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "engine/engine.h"
#include "engine/time/frame_clock.h"

namespace app {
namespace {
// 180 s is 10,800 steps, not one more for a rounding error.
constexpr double kStepTolerance = 1e-9;
}  // namespace

FastForward::Result FastForward::Run(engine::Engine& engine, double seconds, const std::function<bool()>& afterStep) {
  auto start = std::chrono::steady_clock::now();
  // Rounds a part of a step up: 2.51 s is 150.6 steps and becomes 151.
  auto steps = static_cast<long long>(std::ceil(seconds * engine::FrameClock::kStepsPerSecond - kStepTolerance));
  Result result;
  while (result.steps < steps && !result.ended) {
    engine.Step();
    ++result.steps;
    // The step that asks to stop is already counted.
    result.ended = !afterStep();
  }
  result.realSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return result;
}

std::string FastForward::Describe(const Result& result, double seconds) {
  double played = static_cast<double>(result.steps) / engine::FrameClock::kStepsPerSecond;
  // A measured time of zero gives the rate 0 instead of a division by zero.
  double rate = result.realSeconds > 0 ? static_cast<double>(result.steps) / result.realSeconds : 0;
  char line[200];
  if (result.ended)
    std::snprintf(line, sizeof line, "the game ended %.1f s into the fast-forward of %.1f s", played, seconds);
  else
    std::snprintf(line, sizeof line, "fast-forwarded %.1f s of play (%lld steps) in %.3f s, %.0f steps a second", played,
                  result.steps, result.realSeconds, rate);
  return line;
}

}  // namespace app
