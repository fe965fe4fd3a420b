#include "game/progression/survival_timer.h"

#include "engine/camera/camera.h"
#include "game/core/clock_text.h"
#include "game/progression/crystal_base.h"

namespace game {

void 计时器::Update() {
  if (!isStart) return;  // the run has not begun
  if (const 炮塔槽* base = 炮塔槽::Instance(); base && base->isOver) return;
  timer += engine::Time::dt();
  if (slide) slide->SetValue(timer / kBossSeconds);
  if (clock) clock->text = ClockText(timer);
}

计时器* 计时器::OnMainCamera() {
  engine::Camera* camera = engine::Camera::main();
  return camera ? camera->object().GetComponent<计时器>() : nullptr;
}

}  // namespace game
