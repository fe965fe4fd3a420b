#pragma once
// The frame clock the game reads: scaled and unscaled frame time, the global time scale (it
// survives scene loads; the last writer wins) and the frame count.

#include <cstdint>

namespace engine {

class Time {
 public:
  static float dt() { return state_.dt; }
  static float unscaledDt() { return state_.unscaledDt; }
  static float timeScale() { return state_.timeScale; }
  // Negative values are taken as 0.
  static void SetTimeScale(float scale) { state_.timeScale = scale > 0 ? scale : 0; }
  // Scaled and unscaled seconds since the engine started.
  static double time() { return state_.time; }
  static double unscaledTime() { return state_.unscaledTime; }
  static std::uint64_t frameCount() { return state_.frame; }

  // Engine only: start afresh, and begin a frame of `unscaledDt` real seconds.
  static void Reset() { state_ = State(); }
  static void BeginFrame(float unscaledDt) {
    state_.unscaledDt = unscaledDt;
    state_.dt = unscaledDt * state_.timeScale;
    state_.time += state_.dt;
    state_.unscaledTime += unscaledDt;
    ++state_.frame;
  }

 private:
  struct State {
    float dt, unscaledDt, timeScale;
    double time, unscaledTime;
    std::uint64_t frame;
    State() : dt(0), unscaledDt(0), timeScale(1), time(0), unscaledTime(0), frame(0) {}
  };
  static inline State state_;
};

}  // namespace engine
