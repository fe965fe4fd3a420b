#include "game/ui/entrance.h"

#include <algorithm>

#include "engine/audio/audio_cue.h"
#include "engine/ui/button.h"
#include "engine/ui/panel_alpha.h"

namespace game {

void 入场::Describe(engine::FieldVisitor& v) {
  v.Field("offsetTime", offsetTime, engine::NumberRange{0, 3600});
  v.Field("offset", offset);
  v.NeedsComponent<engine::PanelAlpha>();
  v.NeedsComponent<engine::AudioCue>();
}

// Not yet shown, it takes no pointer: a click on the empty place where it will rest does nothing.
void 入场::Start() {
  if (auto* alpha = object().GetComponent<engine::PanelAlpha>()) alpha->takesPointer = false;
  StartSequence(Enter());
}

void 入场::Update() {
  if (sliding || held) HoldWhilePressed();
}

engine::Sequence 入场::Enter() {
  co_await engine::WaitSeconds(offsetTime);
  engine::TweenSystem& tweens = engine().tweens();
  if (auto* alpha = object().GetComponent<engine::PanelAlpha>()) {
    alpha->takesPointer = true;
    tweens.Fade(*alpha, 1, kEntranceSeconds);
  }
  resting = object().position();
  tweens.Move(object(), resting, kEntranceSeconds).From(resting + offset);
  if (auto* cue = object().GetComponent<engine::AudioCue>()) cue->Play();
  sliding = true;
  slideEnds = engine().time().time() + kEntranceSeconds;
  co_await engine::WaitSeconds(kEntranceSeconds);
  sliding = false;
}

// The newest tween wins: each frame it is held, one that keeps it where it was pressed; let go,
// one that takes it home no sooner than the slide would have.
void 入场::HoldWhilePressed() {
  const auto* button = object().GetComponent<engine::Button>();
  if (!button) return;
  engine::TweenSystem& tweens = engine().tweens();
  if (button->pressed) {
    if (!held) heldAt = object().position();
    held = true;
    tweens.Move(object(), heldAt, 0);
  } else if (held) {
    held = false;
    const float slideLeft = static_cast<float>(slideEnds - engine().time().time());
    tweens.Move(object(), resting, std::max(slideLeft, kSettleSeconds));
  }
}

}  // namespace game
