/*
 * Turns a window's pixel height into a painting detail on a ladder of √2 steps, and tells when a
 * changed need is worth painting again.
 */
#include "frontend/sdl/artwork_detail.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "frontend/sdl/sprite_sheet.h"

namespace frontend {
namespace {

// Within a step of each other: the same step.
constexpr float kSameStep = 1.01f;

}  // namespace

float ArtworkDetail::For(DisplaySize display, float fullDetailHeight) {
  if (!(display.pixelHeight > 0) || !(fullDetailHeight > 0)) return 1;
  const float needed = display.pixelHeight * std::max(display.interfaceScale, 1.0f) / fullDetailHeight * SheetSprite::kSharpEnough;
  float detail = 1;
  // Steps down while the next step still serves: a need of 0.5 goes 1, 0.707, 0.5 and stops, as
  // 0.354 is too coarse. The 0.99 lets rounding still reach kLeast.
  for (float next = detail / std::numbers::sqrt2_v<float>; next * kSameStep >= needed && next >= kLeast * 0.99f;
       next /= std::numbers::sqrt2_v<float>)
    detail = next;
  return std::max(detail, kLeast);
}

bool ArtworkDetail::WorthRepainting(float painted, float wanted) {
  return wanted > painted * kSameStep || wanted * 2 <= painted * kSameStep;
}

}  // namespace frontend
