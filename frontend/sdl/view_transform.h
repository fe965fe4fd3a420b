#pragma once
// The main camera's orthographic view as a mapping from world units to window pixels
// (origin top-left, y down).

#include <SDL.h>

#include "engine/math/vector.h"

namespace frontend {

struct ViewTransform {
  engine::Vec2 centre{0, 0};
  float pixelsPerUnit = 1;
  engine::Vec2 viewport{1, 1};

  SDL_FPoint ToScreen(engine::Vec2 world) const {
    return {viewport.x / 2 + (world.x - centre.x) * pixelsPerUnit, viewport.y / 2 - (world.y - centre.y) * pixelsPerUnit};
  }
  // Half the view's size in world units.
  engine::Vec2 halfExtents() const { return viewport / (2 * pixelsPerUnit); }
};

}  // namespace frontend
