/*
 * Counts a rush down on frame time; other code reads its effect through OrbWorth, which is 1
 * whenever no rush is running.
 */
#include "game/events/gold_rush.h"

#include "game/turrets/level_up_banner.h"
#include "game/ui/field_banner.h"

namespace game {

void GoldRush::Describe(engine::FieldVisitor& v) {
  DescribeWords(v);
  v.Field("seconds", seconds, engine::NumberRange{0.1, 600});
  v.Field("factor", factor, engine::NumberRange{1, 100});
  v.Field("endTitle", endTitle);
  v.Field("banner", banner, engine::Needs<LevelUpBanner>{});
  v.LooksUp(FieldBanner::kHolder);
}

float GoldRush::OrbWorth() {
  const GoldRush* rush = Instance();
  return rush && rush->running() ? rush->factor : 1;
}

// Disabling ends the rush at once, without the end banner.
void GoldRush::OnDisable() { left_ = 0; }

std::string GoldRush::Begin() {
  // Beginning again during a rush restarts the full time; it does not add to what is left.
  left_ = seconds;
  return text;
}

void GoldRush::Update() {
  if (left_ <= 0) return;
  left_ -= engine().time().dt();
  // Passing this line happens once per rush, so the end banner shows once.
  if (left_ > 0) return;
  left_ = 0;
  if (!endTitle.empty()) FieldBanner::Show(*this, banner, endTitle, {});
}

}  // namespace game
