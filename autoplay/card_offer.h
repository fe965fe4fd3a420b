#pragma once
// What a dealt level-up card offers, as the bot reads it from the card itself: its stat block,
// whether it builds a turret (and whether a slot is left for it), and the skills it grants.

#include <cstdint>
#include <string>

#include "game/progression/card_stats.h"

namespace autoplay {

struct CardOffer {
  enum class Kind { Stat, Build, Skill };

  Kind kind = Kind::Stat;
  game::CardStats stats;
  // A build card whose turret has a free slot to stand on.
  bool buildsTurret = false;
  // Element combinations the card grants (thunder to fire, black to white, ...).
  std::int32_t elementSkills = 0;
  std::int32_t extraThunder = 0;
  float extraBlackScale = 0;
  // The card's title as the player reads it.
  std::string title;
};

}  // namespace autoplay
