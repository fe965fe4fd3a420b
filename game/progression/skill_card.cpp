/*
 * Carries out a picked skill card: the stat block first, then the skills and extras on the gun,
 * and for a once-only card the removal from the panel's list. ApplyPick simply forwards to Effect.
 */
#include "game/progression/skill_card.h"

#include "engine/scene/path_lookup.h"
#include "game/core/volley_ranges.h"
#include "game/player/gun.h"
#include "game/progression/card_draw.h"

namespace game {

void cardSkill::Describe(engine::FieldVisitor& v) {
  v.Field("isOnce", isOnce);
  stats.Describe(v);
  v.Field("evolved", evolved);
  v.Field("listNum", listNum);
  v.Field("isThunderToFire", isThunderToFire);
  v.Field("isFireToThunder", isFireToThunder);
  v.Field("isBlackToWhite", isBlackToWhite);
  v.Field("isIceBuffBlack", isIceBuffBlack);
  v.Field("isIceToWhite", isIceToWhite);
  v.Field("extraThunderNumBuff", extraThunderNumBuff, kExtraStrikesStep);
  v.Field("extraBlackScale", extraBlackScale);
  v.LooksUp(kSkillPanel);
}

void cardSkill::Effect() {
  stats.Apply(*this);
  GrantSkills();
  if (isOnce)
    if (炮塔选择* panel = engine::FindAtPath(kSkillPanel, *this)) panel->DeletOnce(listNum);
}

void cardSkill::GrantSkills() const {
  Gun* gun = Gun::Instance();
  if (!gun) return;  // no character yet: no gun to learn the skills
  // Flags are set only when the card has them, so a card without a skill leaves an earlier card's
  // grant in place.
  if (isFireToThunder) gun->isFireToThunder = true;
  if (isThunderToFire) gun->isThunderToFire = true;
  if (isBlackToWhite) gun->isBalckToWhite = true;
  if (isIceBuffBlack) gun->isIceBuffBlack = true;
  if (isIceToWhite) gun->isIceToWhite = true;
  // These add up over picks: two cards with 2 each raise extraThunderNum by 4.
  gun->extraThunderNum += extraThunderNumBuff;
  gun->extraBlackScale += extraBlackScale;
}

}  // namespace game
