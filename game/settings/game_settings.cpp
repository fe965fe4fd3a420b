/*
 * Translates the engine's stored settings into the factors and switches the game asks for. Nothing
 * is kept here: each call reads the setting again, so a change counts from the next call.
 */
#include "game/settings/game_settings.h"

#include "engine/engine.h"

namespace game {
namespace {
engine::Settings& Current() { return engine::Engine::Current().settings(); }
}  // namespace

void GameSettings::ReadAtStart() { Current().ReadAll(kAll); }

float GameSettings::ShakeFactor() {
  // Full shake has no case of its own and takes the default of 1.
  switch (Current().Get(settings::kScreenShake)) {
    case settings::kShakeOff: return 0;
    case settings::kShakeReduced: return kReducedShakeFactor;
    default: return 1;
  }
}

// The crystal's hurt overlay fades up to this value, so it peaks at 1 or 0.35.
float GameSettings::FlashShare() { return Current().On(settings::kFlashes) ? 1 : kReducedFlashShare; }

bool GameSettings::DamageNumbersShown() { return Current().On(settings::kDamageNumbers); }

bool GameSettings::TouchAimAssist() { return Current().On(settings::kTouchAimAssist); }

bool GameSettings::ColourBlindPalette() { return Current().On(engine::settings::kColourBlindPalette); }

}  // namespace game
