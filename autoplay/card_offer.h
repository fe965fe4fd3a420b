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
  // An evolved card, which its recipe added to the draw.
  bool evolved = false;
  // The card's title as the player reads it.
  std::string title;
};

// What is left of the run's ways to steer the draw, as the card panel's row shows them.
struct CardCharges {
  std::int32_t rerolls = 0;
  std::int32_t banishes = 0;
  std::int32_t skips = 0;
  std::int32_t locks = 0;
  // A card is already kept for the open panel's next draw.
  bool lockPending = false;
};

}  // namespace autoplay
