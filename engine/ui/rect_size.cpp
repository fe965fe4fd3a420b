/*
 * Derives a world rectangle from position, scale, size and pivot.
 */
#include "engine/ui/rect_size.h"

#include <cmath>

#include "engine/scene/scene_object.h"

namespace engine {

void RectSize::WorldCorners(Vec2& min, Vec2& max) const {
  Vec3 scale = object().lossyScale();
  // Absolute values keep min below max under a mirrored scale.
  Vec2 worldSize{size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
  Vec2 centre = object().position().xy();
  // Pivot 0 puts the position on the min edge, 1 on the max edge.
  min = {centre.x - worldSize.x * pivot.x, centre.y - worldSize.y * pivot.y};
  max = {min.x + worldSize.x, min.y + worldSize.y};
}

bool RectSize::Contains(Vec2 p) const {
  Vec2 min, max;
  WorldCorners(min, max);
  return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
}

}  // namespace engine
