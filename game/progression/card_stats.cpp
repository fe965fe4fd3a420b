/*
 * Writes a card's statistics into the live gun, crystal base, player and camera. Apply looks the
 * targets up at the moment of the call and changes their fields in place, so nothing here can undo
 * a block, and applying it twice counts twice. Shares compound: two cards of 0.5 damage give 1.5 ×
 * 1.5 = 2.25 times the damage.
 */
#include "game/progression/card_stats.h"

#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/scene/path_lookup.h"
#include "game/core/volley_ranges.h"
#include "game/player/gun.h"
#include "game/player/player.h"
#include "game/progression/crystal_base.h"

namespace game {

namespace {

// A rate factor: the cooldown or reload time shrinks by 1 / (1 + v).
float RateFactor(float v) { return 1.0f / (v + 1.0f); }

void ApplyToGun(const CardStats& s, Gun& gun) {
  // A rate of 0.25 multiplies the time by 0.8, so a fill time of 2 becomes 1.6; a negative rate
  // lengthens it.
  gun.fillTime *= RateFactor(s.装填速度);
  gun.shootCD *= RateFactor(s.射速);
  gun.fullBulletNum += s.弹夹容量;
  gun.fireNum += s.连发数量;
  gun.multiBulletNum += s.弹道;
  gun.across += s.子弹穿透;
  gun.whiteProba += s.天使概率;
  gun.blackProba += s.恶魔概率;
  gun.thunderProba += s.雷电概率;
  gun.fireProba += s.燃烧概率;
  gun.iceProba += s.寒霜概率;
}

// The gun's multiplied statistics, after the crystal's health.
void ScaleGun(const CardStats& s, Gun& gun) {
  gun.damage *= 1 + s.伤害;
  gun.bulletScale *= 1 + s.子弹大小;
  gun.distance *= 1 + s.射程;
  // One statistic drives both angles, so they widen or narrow by the same share.
  gun.offsetAngle *= 1 + s.散射;
  gun.fireAngle *= 1 + s.散射;
  gun.whiteDamage *= 1 + s.天使伤害;
  gun.blackDamage *= 1 + s.恶魔伤害;
  gun.thunderDamage *= 1 + s.雷电伤害;
  // These two are added, unlike the products above: a value of 1 raises them by one instead of
  // doubling them.
  gun.fireMax += s.燃烧上限;
  gun.iceDamageRate += s.寒霜伤害比例;
}

void ReportMissing(const engine::Component& card, const char* what) {
  // The key joins the card's type and the target, so two cards of one type lacking the same target
  // share a single log line.
  const std::string who(card.TypeName());
  if (card.object().world().FirstReport(who + "|" + what))
    engine::Log::Write(who + " on " + card.object().path() + ": no " + what + " in the scene; its changes to it are skipped");
}

}  // namespace

void CardStats::Describe(engine::FieldVisitor& v) {
  // At the lower bound of −0.9 the factor is 1 / 0.1, which makes a cooldown ten times as long.
  static constexpr engine::NumberRange kRate{kSlowestRateChange, 100};
  v.Field("射速", 射速, kRate);
  v.Field("伤害", 伤害);
  v.Field("射程", 射程);
  v.Field("子弹大小", 子弹大小);
  v.Field("散射", 散射);
  v.Field("装填速度", 装填速度, kRate);
  v.Field("移动速度", 移动速度);
  v.Field("视野", 视野);
  v.Field("连发数量", 连发数量, kVolleyStep);
  v.Field("弹道", 弹道, kVolleyStep);
  v.Field("弹夹容量", 弹夹容量, kClipStep);
  v.Field("子弹穿透", 子弹穿透);
  v.Field("生命值", 生命值);
  v.Field("燃烧上限", 燃烧上限);
  v.Field("雷电概率", 雷电概率);
  v.Field("天使概率", 天使概率);
  v.Field("恶魔概率", 恶魔概率);
  v.Field("燃烧概率", 燃烧概率);
  v.Field("寒霜概率", 寒霜概率);
  v.Field("雷电伤害", 雷电伤害);
  v.Field("天使伤害", 天使伤害);
  v.Field("恶魔伤害", 恶魔伤害);
  v.Field("寒霜伤害比例", 寒霜伤害比例);
  v.LooksUp(Gun::kCrystalBase);
}

void CardStats::Apply(const engine::Component& card) const {
  Gun* gun = Gun::Instance();
  if (gun) ApplyToGun(*this, *gun);
  else ReportMissing(card, "Gun");

  if (炮塔槽* base = engine::FindAtPath(Gun::kCrystalBase, card)) base->health += 生命值;

  if (gun) ScaleGun(*this, *gun);

  if (Player* player = Player::Instance()) player->speed *= 1 + 移动速度;
  else ReportMissing(card, "Player");

  if (engine::Camera* camera = engine::Camera::main(card.object().world())) {
    // The limit is tested before the change, so one step may pass it: 8.5 with 0.1 becomes 9.35,
    // and after that the view is left as it is.
    if (camera->orthographicSize <= kViewGrowthLimit) camera->orthographicSize *= 1 + 视野;
  } else {
    ReportMissing(card, "main camera");
  }
}

}  // namespace game
