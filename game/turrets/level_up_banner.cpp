/*
 * Plays a banner's whole show as one sequence, from its growing in to its destruction.
 */
#include "game/turrets/level_up_banner.h"

#include "engine/ui/panel_alpha.h"

namespace game {

void LevelUpBanner::Describe(engine::FieldVisitor& v) {
  static constexpr engine::NumberRange kSeconds{0, 60};
  v.Field("startScale", startScale, engine::NumberRange{0, 100});
  v.Field("growSeconds", growSeconds, kSeconds);
  v.Field("fadeInSeconds", fadeInSeconds, kSeconds);
  v.Field("holdSeconds", holdSeconds, kSeconds);
  v.Field("fadeOutSeconds", fadeOutSeconds, kSeconds);
  v.NeedsComponent<engine::PanelAlpha>();
}

engine::Sequence LevelUpBanner::ScaleShow() {
  engine::TweenSystem& tweens = engine().tweens();
  engine::SceneObject& banner = object();
  auto* alpha = banner.GetComponent<engine::PanelAlpha>();
  // Both tweens end at the values the banner has now, so its template's scale and alpha are the
  // resting look.
  tweens.Scale(banner, banner.localScale().x, growSeconds).From(startScale);
  if (alpha) tweens.Fade(*alpha, alpha->alpha, fadeInSeconds).From(0.0f);
  // The hold counts from the start of the show, not from the end of the fade-in: with the defaults
  // the fade-out starts at 4 s and the banner goes at 6 s.
  co_await engine::WaitSeconds(holdSeconds);
  if (alpha) tweens.Fade(*alpha, 0, fadeOutSeconds);
  co_await engine::WaitSeconds(fadeOutSeconds);
  banner.world().Destroy(banner);
}

}  // namespace game
