#pragma once
// How well the bot plays, from 0 (a newcomer) to 1 (the bot at its best). The level sets what a
// player gets better at: how soon a new enemy is noticed, how fast the aim turns and how far it
// strays, how early a reload comes, how well the crystal is kept (how much its threats — rather
// than the enemy nearest the character — decide what to shoot, and how readily the character
// walks to the side they come from), and how steadily the cards are chosen for the build.
// 0.5 stands for an average first-time player.
//
//   const autoplay::BotSkill skill = autoplay::BotSkill::AtLevel(0.5f);

#include <optional>
#include <string>
#include <string_view>

namespace autoplay {

struct BotSkill {
  static constexpr float kAverage = 0.5f;

  // The level itself, in [0, 1].
  float level = 1;
  // Seconds an enemy must have been in sight before the bot reacts to it.
  float reactionSeconds = 0;
  // Each volley's aim is turned by up to this many degrees either way.
  float aimErrorDegrees = 0;
  // Seconds the aim takes to turn half round (0: at once).
  float halfTurnSeconds = 0;
  // Reload with enemies about once the clip is down to this share (0: only when it runs dry).
  float lowClipShare = 0;
  // With no enemy in sight, reload a clip that is down to this share or below.
  float idleReloadShare = 1;
  // 1: the threat to the crystal alone picks the target and the guard side; 0: the nearness to
  // the character alone.
  float crystalFocus = 1;
  // How hard the guard point pulls the character (1: it walks there at once; lower, it lingers
  // until it is far away).
  float guardPull = 1;
  // The share of draws in which the card is taken on a whim, any card of the draw, rather than
  // the one the card policy values most (0: never).
  float cardWhimShare = 0;

  // The settings at `level`, clamped into [0, 1].
  static BotSkill AtLevel(float level);
  // A level from text such as "0.5"; nothing unless it is a number in [0, 1].
  static std::optional<float> ParseLevel(std::string_view text);
  // The shortest text that ParseLevel reads back as `level` ("0.5", "1").
  static std::string LevelText(float level);
};

}  // namespace autoplay
