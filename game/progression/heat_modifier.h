#pragma once
// One rung of the Heat ladder: a named departure from the plain rules, in words the selection
// and the pause panel show, with the rule it changes and by how much. Each lives on one child of
// the ladder's object (data/templates/HeatLadder.json), in the order of the levels.

#include <array>
#include <string>
#include <string_view>

#include "engine/engine.h"

namespace game {

// The rules a Heat modifier can change. A scaling effect multiplies (1 keeps the rule), a
// counting effect adds whole steps (0 keeps it); `Counts` tells which.
enum class HeatEffect {
  EnemyHealth,    // scales every enemy's health
  SpawnInterval,  // scales the time between two spawns
  EnemyDamage,    // adds to what an enemy takes off the crystal
  CardsOffered,   // adds to the cards of a level-up draw (negative: fewer)
  CrystalHealth,  // scales the crystal's health at the start
  EnemySpeed,     // scales the enemies' walk
  FrostTime,      // scales how long frost holds an enemy
  OrbsPerKill,    // adds to the orbs a kill drops (negative: fewer; never below one)
  BossHealth,     // scales the boss's health
  BossTime,       // scales the survival time at which the boss arrives
  EnemyGrowth,    // scales how fast enemy health grows with the time survived
  EliteChance,    // scales how often an enemy comes as an elite
};

class HeatModifier : public engine::Behaviour {
  ENGINE_COMPONENT(HeatModifier)
 public:
  static constexpr std::array<std::string_view, 12> kEffectNames = {
      "EnemyHealth", "SpawnInterval", "EnemyDamage", "CardsOffered", "CrystalHealth", "EnemySpeed",
      "FrostTime",   "OrbsPerKill",   "BossHealth",  "BossTime",     "EnemyGrowth",   "EliteChance"};

  // Short name ("Tougher enemies") and what it does in words ("Enemies have 20 % more health").
  std::string title;
  std::string words;
  HeatEffect effect = HeatEffect::EnemyHealth;
  float amount = 1;

  static bool Counts(HeatEffect effect) {
    return effect == HeatEffect::EnemyDamage || effect == HeatEffect::CardsOffered || effect == HeatEffect::OrbsPerKill;
  }

  void Describe(engine::FieldVisitor& v) override;
};

}  // namespace game
