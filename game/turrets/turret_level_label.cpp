/*
 * Rescales a turret's label each frame by a share worked out from the main camera's orthographic
 * size.
 */
#include "game/turrets/turret_level_label.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/ui/rect_size.h"
#include "engine/ui/text_label.h"

namespace game {

void 炮塔等级适应::Describe(engine::FieldVisitor& v) {
  v.Field("referenceSize", referenceSize, engine::NumberRange{0.1f, 100});
  v.Field("size", size);
  v.Field("shrinkPerUnit", shrinkPerUnit, engine::NumberRange{0, 1});
  v.NeedsComponent<engine::RectSize>();
}

float 炮塔等级适应::ShareFor(float orthographicSize) const {
  // With the defaults, size 5 gives 1 and size 7 gives 0.7; a closer view of 3 gives 1.3, so the
  // label also grows.
  return std::max(0.0f, 1 - (orthographicSize - referenceSize) * shrinkPerUnit);
}

void 炮塔等级适应::Update() {
  const engine::Camera* camera = engine::Camera::main(object().world());
  auto* rect = object().GetComponent<engine::RectSize>();
  if (!camera || !rect) return;
  const float share = ShareFor(camera->orthographicSize);
  rect->size = size * share;
  if (auto* label = object().GetComponent<engine::TextLabel>()) {
    // Later frames must start from this stored size, since reading the already scaled font back
    // would shrink it further each frame.
    if (fullFontSize_ <= 0) fullFontSize_ = label->fontSize;
    label->fontSize = fullFontSize_ * share;
  }
}

}  // namespace game
