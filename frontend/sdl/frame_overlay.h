#pragma once
// The frame-time overlay, for checking a slow machine: frames per second, the engine step's
// milliseconds by phase, the drawing's milliseconds, live objects, colliders and draw calls.
// F3 turns it on and off; the choice is kept in the store (off at first). Figures are averaged
// and the text made again twice a second, into a buffer of its own: nothing is allocated.

#include <array>
#include <cstddef>
#include <string_view>

#include "engine/core/key_value_store.h"
#include "engine/time/step_timings.h"

namespace frontend {

class FrameOverlay {
 public:
  static constexpr std::string_view kStoreKey = "window.frameOverlay";
  static constexpr double kRefreshSeconds = 0.5;

  // What one picture took and showed.
  struct Picture {
    double drawingSeconds = 0;  // building, submitting and presenting it
    int drawCalls = 0;
    std::size_t objects = 0;
    std::size_t colliders = 0;
  };

  explicit FrameOverlay(engine::KeyValueStore& store);

  bool visible() const { return visible_; }
  // Shows or hides it, and remembers that in the store.
  void Toggle();

  // After every engine step.
  void CountStep(const engine::StepTimings& timings);
  // After every picture, at `now` seconds of real time.
  void CountPicture(const Picture& picture, double now);
  // The lines to show, as of the last refresh (empty before the first).
  std::string_view text() const { return {text_.data(), length_}; }

 private:
  void Refresh(double seconds);

  engine::KeyValueStore& store_;
  bool visible_;
  double periodStart_ = -1;
  int steps_ = 0, pictures_ = 0;
  std::array<double, engine::StepTimings::kPhaseCount> phaseSeconds_{};
  double drawingSeconds_ = 0;
  Picture last_;
  std::array<char, 512> text_{};
  std::size_t length_ = 0;
};

}  // namespace frontend
