/*
 * Adds up frame time between the start of the run and its end, and sets the slider to the share of
 * the boss time reached.
 */
#include "game/progression/survival_timer.h"

#include "engine/camera/camera.h"
#include "game/progression/crystal_base.h"
#include "game/progression/heat_ladder.h"

namespace game {

void 计时器::Update() {
  if (!isStart) return;  // the run has not begun
  if (const 炮塔槽* base = 炮塔槽::Instance(); base && base->isOver) return;
  timer += engine().time().dt();
  // With a BossTime scale of 0.5 the mark is 300, so a timer of 150 sets 0.5.
  if (slide) slide->SetValue(timer / BossSeconds());
}

float 计时器::BossSeconds() {
  const float scale = HeatLadder::Scale(HeatEffect::BossTime);
  return scale == 1 ? kBossSeconds : kBossSeconds * scale;
}

计时器* 计时器::OnMainCamera(const engine::World& world) {
  engine::Camera* camera = engine::Camera::main(world);
  return camera ? camera->object().GetComponent<计时器>() : nullptr;
}

}  // namespace game
