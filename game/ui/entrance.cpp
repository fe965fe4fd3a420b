/*
 * Waits out the delay, then starts the fade, the slide and the sound together from a sequence
 * launched in Start.
 */
#include "game/ui/entrance.h"

#include "engine/audio/audio_cue.h"
#include "engine/ui/panel_alpha.h"

namespace game {

void 入场::Describe(engine::FieldVisitor& v) {
  v.Field("offsetTime", offsetTime, engine::NumberRange{0, 3600});
  v.Field("offset", offset);
  v.NeedsComponent<engine::PanelAlpha>();
  v.NeedsComponent<engine::AudioCue>();
}

void 入场::Start() { StartSequence(Enter()); }

engine::Sequence 入场::Enter() {
  co_await engine::WaitSeconds(offsetTime);
  engine::TweenSystem& tweens = engine::Engine::Current().tweens();
  if (auto* alpha = object().GetComponent<engine::PanelAlpha>()) tweens.Fade(*alpha, 1, kEntranceSeconds);
  const engine::Vec3 resting = object().position();
  // The resting position is read after the delay and is where the slide ends. Resting at (1, 2, 0)
  // with offset (0, -3, 0), the element starts from (1, -1, 0).
  tweens.Move(object(), resting, kEntranceSeconds).From(resting + offset);
  if (auto* cue = object().GetComponent<engine::AudioCue>()) cue->Play();
}

}  // namespace game
