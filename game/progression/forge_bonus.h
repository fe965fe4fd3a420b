#pragma once
// Brings the Forge into a run: once the run has started (the chosen character's gun has taken
// its starting values), the stat block of every owned rank switched on is applied, once, the way
// a picked card's is, and a full clip is filled to the new size. The daily run is played with
// the Forge off, so that every player's daily is the same.

#include <cstdint>
#include <vector>

#include "engine/engine.h"

namespace game {

class Forge;

class ForgeBonus : public engine::Behaviour {
  ENGINE_COMPONENT(ForgeBonus)
 public:
  // The template that carries the Forge's upgrades.
  engine::TemplateRef forge;
  // The run's Forge has been applied (or left off).
  bool applied = false;

  void Describe(engine::FieldVisitor& v) override;
  void Update() override;

  // Applies the Forge's block in force now; false when the Forge is left off (the daily run).
  bool Apply();
  // For the run's figures: the ranks this run plays with (0 in the daily or with the Forge
  // off) and the cost of each tier of the whole Forge.
  std::int32_t RanksInForce() const;
  std::vector<std::int32_t> TierCosts() const;

 private:
  const Forge* Upgrades() const;
};

}  // namespace game
