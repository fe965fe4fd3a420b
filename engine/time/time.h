#pragma once
// The frame clock the game reads: scaled and unscaled frame time, the time scale (it survives
// scene loads; the last writer wins) and the frame count. Each engine owns one
// (`engine.time()`), so two engines in one process keep their own clocks.

#include <cstdint>

namespace engine {

class Time {
 public:
  float dt() const { return dt_; }
  float unscaledDt() const { return unscaledDt_; }
  float timeScale() const { return timeScale_; }
  // Negative values are taken as 0.
  void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
  // Scaled and unscaled seconds since the engine started.
  double time() const { return time_; }
  double unscaledTime() const { return unscaledTime_; }
  std::uint64_t frameCount() const { return frame_; }

  // Engine only: begin a frame of `unscaledDt` real seconds.
  void BeginFrame(float unscaledDt) {
    unscaledDt_ = unscaledDt;
    dt_ = unscaledDt * timeScale_;
    time_ += dt_;
    unscaledTime_ += unscaledDt;
    ++frame_;
  }

 private:
  float dt_ = 0;
  float unscaledDt_ = 0;
  float timeScale_ = 1;
  double time_ = 0;
  double unscaledTime_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
