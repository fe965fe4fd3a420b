#pragma once
// The settings the game itself reads: how much the camera and objects shake, how bright the
// flashes are, whether damage numbers appear and touch aim assist (the colour-blind palette is the
// engine's, since the frontend paints the sprites in it, and the game's numbers read it). They
// change only what the player sees, never the rules: with shakes off or numbers hidden, a run
// with the same seed and input plays out the same.

#include <array>

#include "engine/settings/settings.h"

namespace game {

namespace settings {
// Screen shake: off, reduced to a third, full.
inline constexpr int kShakeOff = 0;
inline constexpr int kShakeReduced = 1;
inline constexpr int kShakeFull = 2;
inline constexpr engine::Setting kScreenShake{"settings.screenShake", kShakeFull, kShakeOff, kShakeFull};
// Flashes: 0 reduced, 1 on.
inline constexpr engine::Setting kFlashes{"settings.flashes", 1, 0, 1};
inline constexpr engine::Setting kDamageNumbers{"settings.damageNumbers", 1, 0, 1};
inline constexpr engine::Setting kTouchAimAssist{"settings.touchAimAssist", 0, 0, 1};
// The first-run guide's hints: shown or not, and which of them this save has seen (one bit each).
// The seen bits are kept with the settings so that a recording replays with the hints it showed.
inline constexpr engine::Setting kGuide{"settings.guide", 1, 0, 1};
inline constexpr engine::Setting kGuideSeen{"settings.guideSeen", 0, 0, 255};
}  // namespace settings

class GameSettings {
 public:
  // A reduced shake moves a third as far.
  static constexpr float kReducedShakeFactor = 1.0f / 3.0f;
  // Reduced flashes reach this share of their full brightness.
  static constexpr float kReducedFlashShare = 0.35f;

  // Every setting the player can change, the engine's and the game's.
  static constexpr std::array kAll{
      engine::settings::kMasterVolume, engine::settings::kMusicVolume, engine::settings::kEffectsVolume,
      engine::settings::kFullscreen,   engine::settings::kVsync,       engine::settings::kInterfaceScale,
      engine::settings::kRumble,       settings::kScreenShake,         settings::kFlashes,
      settings::kDamageNumbers,        settings::kTouchAimAssist,      engine::settings::kColourBlindPalette,
      settings::kGuide,                engine::settings::kFloatingSticks,
  };

  // Reads them all once at start, so that a bad value is reported then.
  static void ReadAtStart(engine::Settings& settings);

  // Each reads the given settings (a behaviour's: engine().settings()).
  // 1, a third or 0, as the screen shake setting has it.
  static float ShakeFactor(engine::Settings& settings);
  // 1, or the reduced share.
  static float FlashShare(engine::Settings& settings);
  static bool DamageNumbersShown(engine::Settings& settings);
  static bool TouchAimAssist(engine::Settings& settings);
  static bool ColourBlindPalette(engine::Settings& settings);
};

}  // namespace game
