#include "game/turrets/level_up_banner.h"

#include "engine/ui/panel_alpha.h"

namespace game {

void LevelUpBanner::Describe(engine::FieldVisitor& v) { v.NeedsComponent<engine::PanelAlpha>(); }

engine::Sequence LevelUpBanner::ScaleShow() {
  engine::TweenSystem& tweens = engine::Engine::Current().tweens();
  engine::SceneObject& banner = object();
  auto* alpha = banner.GetComponent<engine::PanelAlpha>();
  tweens.Scale(banner, banner.localScale().x, kGrowSeconds).From(kStartScale);
  if (alpha) tweens.Fade(*alpha, alpha->alpha, kFadeInSeconds).From(0.0f);
  co_await engine::WaitSeconds(kHoldSeconds);
  if (alpha) tweens.Fade(*alpha, 0, kFadeOutSeconds);
  co_await engine::WaitSeconds(kFadeOutSeconds);
  banner.world().Destroy(banner);
}

}  // namespace game
