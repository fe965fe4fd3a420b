/*
 * Tests whether a point grabs the bar and turns it into a value, both measured on the object's
 * RectSize. Without one, nothing is grabbed or changed.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/rect_size.h"

namespace engine {

void Slider::OnSceneAttach() {
  if (Engine* engine = enginePtr()) engine->ui().Register(*this);
}

void Slider::OnSceneDetach() {
  if (Engine* engine = enginePtr()) engine->ui().Unregister(*this);
}

bool Slider::Grabs(Vec2 p) const {
  const auto* rect = object().GetComponent<RectSize>();
  if (!rect) return false;
  Vec2 min, max;
  rect->WorldCorners(min, max);
  // Converts canvas units to world units; the absolute value keeps a flipped scale from shrinking
  // the area.
  const float margin = grabMargin * std::fabs(object().lossyScale().y);
  return p.x >= min.x && p.x <= max.x && p.y >= min.y - margin && p.y <= max.y + margin;
}

void Slider::DragTo(Vec2 p) {
  const auto* rect = object().GetComponent<RectSize>();
  if (!rect) return;
  Vec2 min, max;
  rect->WorldCorners(min, max);
  // On a bar from x 2 to 6, a point at 5 gives 0.75.
  const float along = max.x > min.x ? std::clamp((p.x - min.x) / (max.x - min.x), 0.0f, 1.0f) : 0;
  SetValue(minValue + along * (maxValue - minValue));
  dragged_ = true;
}

}  // namespace engine
