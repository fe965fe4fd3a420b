/*
 * Turns one level between 0 and 1 into all the bot's settings, each on a straight line between two
 * fixed ends. ParseLevel and LevelText carry the level to and from text.
 */
#include "autoplay/bot_skill.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace autoplay {
namespace {

// Each setting from a newcomer's (level 0) to the best bot's (level 1); the top end is the bot
// as it was before it had levels. The average at 0.5 is calibrated in data/TUNING.md.
struct Span {
  float atZero, atOne;
  // At level 0.5 the reaction time is 0.8 + (0 - 0.8) * 0.5 = 0.4 seconds.
  float At(float level) const { return atZero + (atOne - atZero) * level; }
};
constexpr Span kReactionSeconds{0.8f, 0};
constexpr Span kAimErrorDegrees{20, 0};
constexpr Span kHalfTurnSeconds{1.2f, 0};
constexpr Span kLowClipShare{0.1f, 0.3f};
constexpr Span kIdleReloadShare{0.2f, 1};
constexpr Span kCrystalFocus{0, 1};
constexpr Span kGuardPull{0.4f, 1};
constexpr Span kCardWhimShare{0.8f, 0};

}  // namespace

BotSkill BotSkill::AtLevel(float level) {
  BotSkill skill;
  // The finite check comes first because clamp would let NaN through, and every setting would
  // become NaN; such a level plays as 1.
  skill.level = std::clamp(std::isfinite(level) ? level : 1.0f, 0.0f, 1.0f);
  skill.reactionSeconds = kReactionSeconds.At(skill.level);
  skill.aimErrorDegrees = kAimErrorDegrees.At(skill.level);
  skill.lowClipShare = kLowClipShare.At(skill.level);
  skill.idleReloadShare = kIdleReloadShare.At(skill.level);
  skill.halfTurnSeconds = kHalfTurnSeconds.At(skill.level);
  skill.crystalFocus = kCrystalFocus.At(skill.level);
  skill.guardPull = kGuardPull.At(skill.level);
  skill.cardWhimShare = kCardWhimShare.At(skill.level);
  return skill;
}

std::optional<float> BotSkill::ParseLevel(std::string_view text) {
  float value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Comparing stop with end rejects trailing text such as "0.5x". NaN passes both range
  // comparisons, so it needs its own check.
  if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value < 0 || value > 1)
    return std::nullopt;
  return value;
}

std::string BotSkill::LevelText(float level) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, level);
  // to_chars writes no terminating zero, so end marks the length.
  return error == std::errc() ? std::string(text, end) : std::string();
}

}  // namespace autoplay
