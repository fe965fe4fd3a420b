#pragma once
// What the two kinds of level-up card share: the stat block, and the pick. A card is a button
// dealt by a panel (炮塔选择); picking it clears the panel's cards, applies the card and closes
// the panel, which resumes the game.

#include <string_view>

#include "engine/scene/behaviour.h"
#include "game/progression/card_stats.h"

namespace game {

class UpgradeCard : public engine::Behaviour {
 public:
  // The name the data check uses for "either kind of card".
  static constexpr std::string_view kTypeName = "cardbuff or cardSkill";

  CardStats stats;
  // An evolved card: it joins a panel's list when its recipe completes (a chest favours it).
  bool evolved = false;

  // Registers OnClick with the card's button, when it has one.
  void Start() override;
  // The pick: every card of the panel is destroyed (at the end of the frame), this card takes
  // effect, its panel notes the pick and closes. A card picked twice in one frame counts once.
  void OnClick();

 protected:
  // The card's own effect, stat block included.
  virtual void ApplyPick() = 0;
};

}  // namespace game
