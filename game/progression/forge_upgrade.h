#pragma once
// One permanent upgrade of the Forge: its name in the store, what the player reads, the price of
// its first rank, how many ranks it has (the cap of its effect) and the stat block one rank adds
// at the start of every run.

#include <cstdint>
#include <string>

#include "engine/scene/field_visitor.h"
#include "game/progression/card_stats.h"

namespace game {

struct ForgeUpgrade {
  // Its keys in the store are "Forge.<key>" (ranks), "Forge.<key>.paid", "Forge.<key>.off".
  std::string key;
  std::string title;
  // What one rank does, in the player's words ("+5% damage").
  std::string effect;
  std::int32_t price = 0;
  std::int32_t ranks = 5;
  CardStats perRank;

  void Describe(engine::FieldVisitor& v);
};

}  // namespace game
