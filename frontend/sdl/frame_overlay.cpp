/*
 * Sums up step and drawing times over a period and turns them into averaged text once
 * kRefreshSeconds have passed. CountStep and CountPicture add to the sums; CountPicture also
 * closes the period, having Refresh write the text before the sums go back to zero.
 */
#include "frontend/sdl/frame_overlay.h"

#include <algorithm>
#include <cstdio>

namespace frontend {

FrameOverlay::FrameOverlay(engine::KeyValueStore& store) : store_(store), visible_(store.GetInt(kStoreKey, 0) != 0) {}

void FrameOverlay::Toggle() {
  visible_ = !visible_;
  store_.SetInt(kStoreKey, visible_ ? 1 : 0);
}

void FrameOverlay::CountStep(const engine::StepTimings& timings) {
  for (std::size_t i = 0; i < phaseSeconds_.size(); ++i) phaseSeconds_[i] += timings.seconds(static_cast<engine::StepPhase>(i));
  ++steps_;
}

void FrameOverlay::CountPicture(const Picture& picture, double now) {
  last_ = picture;
  // The first picture starts the count; each period then holds the pictures after its start.
  if (periodStart_ >= 0) {
    ++pictures_;
    drawingSeconds_ += picture.drawingSeconds;
    if (now - periodStart_ < kRefreshSeconds) return;
    Refresh(now - periodStart_);
  }
  periodStart_ = now;
  steps_ = pictures_ = 0;
  phaseSeconds_.fill(0);
  drawingSeconds_ = 0;
}

// Phases are averaged over steps and drawing over pictures: 30 steps that took 0.06 s together
// show as 2.00 ms.
void FrameOverlay::Refresh(double seconds) {
  auto perStep = [&](double total) { return steps_ > 0 ? 1000 * total / steps_ : 0.0; };
  double step = 0;
  for (double phase : phaseSeconds_) step += phase;
  int written = std::snprintf(text_.data(), text_.size(), "%.0f fps   step %.2f ms   drawing %.2f ms\n", pictures_ / seconds, perStep(step),
                              pictures_ > 0 ? 1000 * drawingSeconds_ / pictures_ : 0.0);
  auto append = [&](const char* format, auto... values) {
    // snprintf returns the length it wanted to write, so `written` can pass the buffer's size;
    // from then on nothing more is appended, and the final length is capped at 511, before the
    // terminator.
    if (written < 0 || static_cast<std::size_t>(written) >= text_.size()) return;
    int more = std::snprintf(text_.data() + written, text_.size() - static_cast<std::size_t>(written), format, values...);
    if (more > 0) written += more;
  };
  for (std::size_t i = 0; i < phaseSeconds_.size(); ++i) {
    std::string_view name = engine::StepTimings::Name(static_cast<engine::StepPhase>(i));
    // The fourth phase ends its line, so the phases spread over two lines.
    append("%.*s %.2f%s", static_cast<int>(name.size()), name.data(), perStep(phaseSeconds_[i]), i == 3 ? "\n" : "   ");
  }
  append("\nobjects %zu   colliders %zu   draw calls %d", last_.objects, last_.colliders, last_.drawCalls);
  length_ = written < 0 ? 0 : std::min(static_cast<std::size_t>(written), text_.size() - 1);
}

}  // namespace frontend
