#pragma once
// The skill card, dealt every fourth level: its stat block, the passive element skills it grants
// the gun, and extra thunder strikes and black hole reach. A once-only card leaves the skill
// panel's list after it is picked.

#include <cstdint>

#include "engine/scene/field_visitor.h"
#include "engine/scene/scene_path.h"
#include "game/progression/upgrade_card.h"

namespace game {

class 炮塔选择;

class cardSkill : public UpgradeCard {
  ENGINE_COMPONENT(cardSkill)
 public:
  static constexpr engine::ScenePath<炮塔选择> kSkillPanel{"Canvas/被动选择"};

  bool isOnce = false;
  // Index in the skill panel's list this copy was dealt from (set by the draw on once-only cards).
  std::int32_t listNum = 0;
  bool isThunderToFire = false;
  bool isFireToThunder = false;
  bool isBlackToWhite = false;
  bool isIceBuffBlack = false;
  bool isIceToWhite = false;
  std::int32_t extraThunderNumBuff = 0;
  float extraBlackScale = 0;

  void Describe(engine::FieldVisitor& v) override;

  void Effect();

 protected:
  void ApplyPick() override { Effect(); }

 private:
  // Skills are only ever granted, never taken away.
  void GrantSkills() const;
};

}  // namespace game
