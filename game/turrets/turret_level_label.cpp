#include "game/turrets/turret_level_label.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/ui/rect_size.h"

namespace game {

void 炮塔等级适应::Describe(engine::FieldVisitor& v) { v.NeedsComponent<engine::RectSize>(); }

engine::Vec2 炮塔等级适应::SizeFor(float orthographicSize) {
  const float shrink = (orthographicSize - kReferenceSize) * kShrinkPerUnit;
  return {std::max(0.0f, kWidth - shrink), std::max(0.0f, kHeight - shrink)};
}

void 炮塔等级适应::Update() {
  const engine::Camera* camera = engine::Camera::main(object().world());
  auto* rect = object().GetComponent<engine::RectSize>();
  if (camera && rect) rect->size = SizeFor(camera->orthographicSize);
}

}  // namespace game
