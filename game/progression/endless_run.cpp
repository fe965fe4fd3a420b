/*
 * Keeps a run going after its boss falls. TakeFallenBoss is the way in: it declines outside
 * endless, otherwise it records the fall, stores the boss and switches the regular spawner back
 * on. Update then watches the survival clock and brings the same boss back, while Growth derives
 * the enemies' strength from the time of the first fall.
 */
#include "game/progression/endless_run.h"

#include <cmath>

#include "game/enemies/boss.h"
#include "game/progression/crystal_base.h"
#include "game/progression/heat_ladder.h"

namespace game {

void EndlessRun::Describe(engine::FieldVisitor& v) {
  v.Field("growthPerMinute", growthPerMinute, engine::NumberRange{0, 100});
  v.Field("bossEverySeconds", bossEverySeconds, engine::NumberRange{1, 1e6});
  v.Field("bossGrowth", bossGrowth, engine::NumberRange{0, 100});
  v.Field("bossesFallen", fallen_);
  v.Field("firstFallSeconds", firstFallAt_);
  v.Field("nextBossSeconds", nextBossAt_);
}

float EndlessRun::GrowthAfter(std::int32_t minutes) const {
  return 1 + growthPerMinute * static_cast<float>(minutes > 0 ? minutes : 0);
}

float EndlessRun::BossStrength(std::int32_t returns) const {
  return 1 + bossGrowth * static_cast<float>(returns > 0 ? returns : 0);
}

float EndlessRun::Growth() {
  const EndlessRun* endless = Instance();
  if (!endless || endless->fallen_ == 0) return 1;
  const float past = 炮塔槽::SurvivalSeconds() - endless->firstFallAt_;
  // Only whole minutes count: 150 seconds past the first fall is 2 minutes, so a growthPerMinute
  // of 0.5 gives 2.
  return endless->GrowthAfter(static_cast<std::int32_t>(std::floor(past / 60)));
}

bool EndlessRun::TakeFallenBoss(Boss& fallen) {
  EndlessRun* endless = Instance();
  if (!endless || !HeatLadder::Endless()) return false;
  endless->BossFell(fallen);
  return true;
}

void EndlessRun::BossFell(Boss& fallen) {
  const float now = 炮塔槽::SurvivalSeconds();
  // Must run before fallen_ is raised: later falls neither move the start of the growth nor record
  // another win.
  if (fallen_ == 0) {
    firstFallAt_ = now;
    HeatLadder::RecordWin();
  }
  ++fallen_;
  nextBossAt_ = now + bossEverySeconds;
  boss_ = &fallen;
  fallen.PutAway();
  ResumeRegularPlay();
}

void EndlessRun::ResumeRegularPlay() {
  engine::SceneObject* spawner = object().world().Find(kRegularSpawner);
  if (!spawner) return;  // an arena without one
  for (const auto& component : spawner->components())
    if (engine::Behaviour* behaviour = component->AsBehaviour()) behaviour->SetEnabled(true);
}

void EndlessRun::Update() {
  if (fallen_ == 0) return;
  Boss* boss = boss_.get();
  // nextBossAt_ moves on only at the next fall, so this test is what keeps a boss already in the
  // field from being returned again.
  if (!boss || boss->object().activeSelf()) return;
  const 炮塔槽* base = 炮塔槽::Instance();
  if (base && base->isOver) return;
  if (炮塔槽::SurvivalSeconds() < nextBossAt_) return;
  // After one fall a bossGrowth of 0.5 gives 1.5, after two falls 2.
  boss->Return(BossStrength(fallen_));
}

}  // namespace game
