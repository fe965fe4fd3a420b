/*
 * Runs the edge tint as a single sequence at a time. Flash starts Show when none is running; a hit
 * during the rise or hold only sets `hitAgain`, and one during the fall is ignored. Show clears
 * the state at its end, and OnDisable clears it too.
 */
#include "game/ui/hurt_flash.h"

#include <algorithm>

#include "game/settings/game_settings.h"

namespace game {

void HurtFlash::Describe(engine::FieldVisitor& v) {
  static constexpr engine::NumberRange kSeconds{0.02, 5};
  v.Field("peak", peak, engine::NumberRange{0, 1});
  v.Field("riseSeconds", riseSeconds, kSeconds);
  v.Field("holdSeconds", holdSeconds, kSeconds);
  v.Field("fallSeconds", fallSeconds, kSeconds);
  v.NeedsComponent<engine::PanelAlpha>();
}

void HurtFlash::OnDisable() {
  // If `showing` stayed set, no later Flash would start a sequence.
  showing = falling = hitAgain = false;
  if (auto* panel = object().GetComponent<engine::PanelAlpha>()) panel->alpha = 0;
}

void HurtFlash::Flash() {
  if (!engine().settings().On(settings::kFlashes)) return;
  if (!showing) {
    showing = true;
    StartSequence(Show());
  } else if (!falling) {
    hitAgain = true;
  }
}

engine::Sequence HurtFlash::Show() {
  engine::TweenSystem& tweens = engine().tweens();
  auto* panel = object().GetComponent<engine::PanelAlpha>();
  if (panel) tweens.Fade(*panel, peak, riseSeconds).Unscaled();
  co_await engine::WaitRealSeconds(riseSeconds);
  do {
    // Cleared before the wait, so only a hit during this hold earns another full one; a hit in the
    // rise is covered by the first.
    hitAgain = false;
    co_await engine::WaitRealSeconds(holdSeconds);
  } while (hitAgain);
  falling = true;
  if (panel) tweens.Fade(*panel, 0, fallSeconds).Unscaled();
  // Stretches a short flash to its minimum: with rise, hold and fall of 0.1 each, it waits 0.133
  // instead of 0.1. The defaults already last 0.72, so their fall is used.
  co_await engine::WaitRealSeconds(std::max(fallSeconds, kShortestFlashSeconds - riseSeconds - holdSeconds));
  showing = falling = false;
}

}  // namespace game
