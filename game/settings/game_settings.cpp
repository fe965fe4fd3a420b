/*
 * Turns stored settings into the values game code uses: a factor for shakes, a share for flashes,
 * and plain yes or no for the rest.
 */
#include "game/settings/game_settings.h"

namespace game {

void GameSettings::ReadAtStart(engine::Settings& settings) { settings.ReadAll(kAll); }

float GameSettings::ShakeFactor(engine::Settings& settings) {
  switch (settings.Get(settings::kScreenShake)) {
    case settings::kShakeOff: return 0;
    case settings::kShakeReduced: return kReducedShakeFactor;
    // Full shake and a value outside the three cases both give 1, so the effect is left unscaled.
    default: return 1;
  }
}

float GameSettings::FlashShare(engine::Settings& settings) { return settings.On(settings::kFlashes) ? 1 : kReducedFlashShare; }

bool GameSettings::DamageNumbersShown(engine::Settings& settings) { return settings.On(settings::kDamageNumbers); }

bool GameSettings::TouchAimAssist(engine::Settings& settings) { return settings.On(settings::kTouchAimAssist); }

bool GameSettings::ColourBlindPalette(engine::Settings& settings) {
  return settings.On(engine::settings::kColourBlindPalette);
}

}  // namespace game
