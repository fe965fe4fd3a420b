#pragma once
// Draws one picture of the scene: the camera's background, the world's sprites by sorting order
// (hierarchy order among equals), world text, then every Canvas over them in hierarchy order,
// each widget faded by the panel alphas above it. Reads the scene, changes nothing in it.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/vector.h"
#include "engine/scene/world.h"
#include "frontend/sdl/geometry_batch.h"
#include "frontend/sdl/glyph_cache.h"
#include "frontend/sdl/layout_audit.h"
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
  // Text shares the sprites' texture while the renderer lives.
  SceneRenderer(SDL_Renderer* renderer, const SpriteBook& book, const SpriteSheet& sheet, GlyphCache& glyphs);
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;
  ~SceneRenderer();

  bool ready() const { return sprites_.ready(); }
  // See SpriteDrawer::Refresh.
  void RefreshSprites(const std::vector<SheetChange>& changed) { sprites_.Refresh(renderer_, changed); }
  // See SpriteDrawer::TakeWanted.
  std::vector<SheetWant> TakeWantedSprites() { return sprites_.TakeWanted(); }
  // Clears and draws into the renderer's target; the caller presents or reads the pixels.
  void Draw(const engine::World& world, engine::Vec2 viewport);
  // The interface objects drawn from now on are checked by `audit` (null: not checked).
  void SetAudit(LayoutAudit* audit);

  // Text over the picture, left-aligned from `topLeft` in window pixels, after Draw (one more
  // draw call).
  void DrawScreenText(std::string_view text, SDL_FPoint topLeft, float pixelSize);
  // A sprite stretched (or nine-sliced, its border `unitScale` pixels per canvas unit) into a
  // rectangle of window pixels, after Draw; drawn with the next DrawScreenLabel or FlushScreen.
  void DrawScreenImage(std::string_view sprite, SDL_FRect rect, float unitScale, engine::Color color);
  // Text in a box of window pixels, after Draw.
  void DrawScreenLabel(std::string_view text, SDL_FRect box, const TextStyle& style);
  // Draws what the screen calls above have queued.
  void FlushScreen();

  struct Stats {
    int worldSprites = 0;  // drawn: those out of view are left out
    int texts = 0;         // world texts drawn
    int drawCalls = 0;
    double submitSeconds = 0;  // of the picture's drawing, spent in SDL's geometry calls
    int hiddenPieces = 0;      // world pieces left out: wholly under opaque ones
    double pixelsDrawn = 0, pixelsHidden = 0;  // the area of the pieces drawn and of those left out (window pixels)
  };
  Stats lastStats() const { return stats_; }

 private:
  // What a sprite's name stands for, looked up once per name.
  struct SpriteLook {
    const BurstRecipe* burst = nullptr;
    const SheetSprite* sheet = nullptr;
  };
  struct WorldItem {
    int sortingOrder;
    std::uint32_t sequence;  // hierarchy order
    const engine::SceneObject* object;
    float alpha;  // the product of the panel alphas above it
    const engine::SpriteRenderer* sprite;
    SpriteLook look;
  };
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  // World objects in a faded panel fade with it, as they do on the Canvas.
  void Collect(const engine::SceneObject& object, float alpha);
  const SpriteLook& LookUp(std::string_view name);
  // Whether a sheet sprite at the object's transform may reach into the view (bursts and tiled
  // floors are left to their own drawing).
  bool InView(const engine::SceneObject& object, const SpriteLook& look) const;
  bool TextInView(const engine::SceneObject& object, const engine::TextLabel& label) const;
  void DrawCanvas(const engine::SceneObject& object, float alpha);
  void Audit(const engine::SceneObject& object);

  SDL_Renderer* renderer_;
  GlyphCache& glyphs_;
  GeometryBatch batch_;
  SpriteDrawer sprites_;
  TextDrawer text_;
  ParticleBursts bursts_;
  ObjectDrawer objects_;
  LayoutAudit* audit_ = nullptr;
  const SpriteBook& book_;
  std::unordered_map<std::string, SpriteLook, NameHash, std::equal_to<>> looks_;
  ViewTransform view_;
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
