#include "frontend/sdl/layout_audit.h"

#include <cmath>

namespace frontend {
namespace {

// Rounding of the canvas fit may put an edge this far past the picture.
constexpr float kEdgeSlackPixels = 1;

std::string Pixels(float v) { return std::to_string(static_cast<int>(std::lround(v))); }

}  // namespace

void LayoutAudit::Fault(const std::string& what) { faults_.push_back(subject_ + ": " + what); }

void LayoutAudit::TextCut(std::string_view line) { Fault("text cut to fit its box: \"" + std::string(line) + "\""); }

void LayoutAudit::TextTooTall(float textHeight, float boxHeight) {
  Fault("text " + Pixels(textHeight) + " px tall in a box " + Pixels(boxHeight) + " px tall");
}

void LayoutAudit::Box(SDL_FPoint min, SDL_FPoint max) {
  // A backdrop covers the whole picture and more: it is meant to. So does a band along an edge
  // (the hurt glow) across the picture's whole width or height; across the band it must fit.
  const bool spansWidth = min.x <= 0 && max.x >= picture_.x;
  const bool spansHeight = min.y <= 0 && max.y >= picture_.y;
  const bool fitsAcross = min.x >= -kEdgeSlackPixels && max.x <= picture_.x + kEdgeSlackPixels;
  const bool fitsDown = min.y >= -kEdgeSlackPixels && max.y <= picture_.y + kEdgeSlackPixels;
  if ((spansWidth || fitsAcross) && (spansHeight || fitsDown)) return;
  Fault("box (" + Pixels(min.x) + ", " + Pixels(min.y) + ")-(" + Pixels(max.x) + ", " + Pixels(max.y) +
        ") outside the picture " + Pixels(picture_.x) + "x" + Pixels(picture_.y));
}

}  // namespace frontend
