#pragma once
// Renders a picture of the scene offscreen: SDL's software renderer onto a surface, which needs
// no window and no display.

#include <filesystem>
#include <string>

#include "engine/engine_fwd.h"
#include "frontend/sdl/artwork.h"
#include "frontend/sdl/layout_audit.h"
#include "frontend/sdl/rgba_image.h"

namespace frontend {

class Screenshot {
 public:
  // Fits the Canvas to the picture's size, draws, and returns the pixels (empty on failure,
  // with `error` set). Artwork painted at less than full detail first gets the sharper levels
  // the picture shows (see SpriteSheet::Sharpen).
  // With an `audit`, the interface drawn is checked against the picture (see LayoutAudit).
  static RgbaImage Render(engine::Engine& engine, Artwork& artwork, int width, int height, std::string& error,
                          LayoutAudit* audit = nullptr);
};

}  // namespace frontend
