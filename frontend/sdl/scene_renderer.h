#pragma once
// Draws one picture of the scene: the camera's background, the world's sprites by sorting order
// (hierarchy order among equals), world text, then every Canvas over them in hierarchy order,
// each widget faded by the panel alphas above it. Reads the scene, changes nothing in it.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/world.h"
#include "frontend/sdl/geometry_batch.h"
#include "frontend/sdl/glyph_cache.h"
#include "frontend/sdl/object_drawer.h"
#include "frontend/sdl/particle_bursts.h"
#include "frontend/sdl/sprite_book.h"
#include "frontend/sdl/sprite_drawer.h"
#include "frontend/sdl/sprite_sheet.h"
#include "frontend/sdl/text_drawer.h"

namespace frontend {

class SceneRenderer {
 public:
  // `book`, `sheet` and `glyphs` must outlive the renderer.
  SceneRenderer(SDL_Renderer* renderer, const SpriteBook& book, const SpriteSheet& sheet, GlyphCache& glyphs);

  bool ready() const { return sprites_.ready(); }
  // Clears and draws into the renderer's target; the caller presents or reads the pixels.
  void Draw(const engine::World& world, engine::Vec2 viewport);

  struct Stats {
    int worldSprites = 0;
    int drawCalls = 0;
  };
  Stats lastStats() const { return stats_; }

 private:
  struct WorldItem {
    int sortingOrder;
    std::uint32_t sequence;  // hierarchy order
    const engine::SceneObject* object;
    float alpha;  // the product of the panel alphas above it
    const engine::SpriteRenderer* sprite;
  };
  // World objects in a faded panel fade with it, as they do on the Canvas.
  void Collect(const engine::SceneObject& object, float alpha);
  void DrawCanvas(const engine::SceneObject& object, float alpha);

  SDL_Renderer* renderer_;
  GeometryBatch batch_;
  SpriteDrawer sprites_;
  TextDrawer text_;
  ParticleBursts bursts_;
  ObjectDrawer objects_;
  std::vector<WorldItem> items_;
  std::vector<const engine::SceneObject*> canvases_;
  struct WorldText {
    const engine::SceneObject* object;
    const engine::TextLabel* label;
    float alpha;
  };
  std::vector<WorldText> worldTexts_;
  Stats stats_;
};

}  // namespace frontend
