#pragma once
// Draws painted sprites through the geometry batch: turned and scaled sprites, images stretched
// or nine-sliced into rectangles, partly filled images and tiled floors.
// Positions are world units, mapped by the current view.

#include <SDL.h>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/ui/fill_image.h"
#include "frontend/sdl/geometry_batch.h"
#include "frontend/sdl/glyph_area.h"
#include "frontend/sdl/sprite_sheet.h"
#include "frontend/sdl/view_transform.h"

namespace frontend {

class SpriteDrawer {
 public:
  SpriteDrawer(SDL_Renderer* renderer, const SpriteSheet& sheet, GeometryBatch& batch);
  SpriteDrawer(const SpriteDrawer&) = delete;
  SpriteDrawer& operator=(const SpriteDrawer&) = delete;
  ~SpriteDrawer();

  // Rows added below the first page's pictures for text (see GlyphArea).
  static constexpr int kGlyphAreaRows = 512;

  // False when the sheet's pages could not be made into textures.
  bool ready() const { return ready_; }
  // The room for glyphs in the first page's texture; null when the renderer cannot make it tall enough.
  GlyphArea* glyphArea() { return glyphArea_ ? &*glyphArea_ : nullptr; }
  void SetView(const ViewTransform& view) { view_ = view; }
  const ViewTransform& view() const { return view_; }

  // Null for a name that is not in the sheet (said once on the log).
  const SheetSprite* Find(std::string_view name);

  // Centred at `position`, turned by `rotation` degrees, scaled (a negative x mirrors).
  void Draw(const SheetSprite& sprite, engine::Vec2 position, float rotation, engine::Vec2 scale, engine::Color color);
  // Into a rectangle: stretched, or nine-sliced when the recipe has a slice border, whose world
  // size is the recipe's border × `unitScale`.
  void DrawInRect(const SheetSprite& sprite, engine::Vec2 min, engine::Vec2 max, float unitScale, engine::Color color);
  // Part of the sprite in a rectangle: from the left, from the bottom, or clockwise from the top
  // (a nine-sliced sprite is sliced into the filled part instead of being cut).
  void DrawFilled(const SheetSprite& sprite, engine::Vec2 min, engine::Vec2 max, engine::FillMethod method, float amount,
                  float unitScale, engine::Color color);
  // Repeated at the recipe's own size over the area, only where it is in view.
  void DrawTiled(const SheetSprite& sprite, engine::Vec2 min, engine::Vec2 max, engine::Color color);

  static SDL_Color ToSdl(engine::Color color);
  // The page parts a later painting changed go to their textures (pages new to the sheet get
  // theirs from `renderer`).
  void Refresh(SDL_Renderer* renderer, const std::vector<SheetChange>& changed);
  // The sprites drawn sharper than their sharpest level since the last call (see SpriteSheet::Sharpen).
  std::vector<SheetWant> TakeWanted();

 private:
  struct Uv {
    float u0, v0, u1, v1;
  };
  SDL_Texture* PageTexture(const SheetLevel& level) const { return textures_[static_cast<std::size_t>(level.page)]; }
  // The page as a texture; the first one with the glyph rows below it when the renderer allows.
  SDL_Texture* MakePageTexture(SDL_Renderer* renderer, const RgbaImage& page, bool withGlyphArea);
  // Blending only where the picture or its tint has see-through parts: an opaque floor is copied,
  // which is many times faster for the software renderer.
  static SDL_BlendMode Blend(const SheetSprite& sprite, engine::Color tint);
  Uv LevelUv(const SheetLevel& level) const;
  // The level that draws the sprite at `screenPpu`; a sprite wanting a sharper one is noted.
  const SheetLevel& Level(const SheetSprite& sprite, float screenPpu);
  // Draws the world rectangle with the part (fu0..fu1, fv0..fv1, fractions of the level) of the level.
  void RectPart(const SheetSprite& sprite, const SheetLevel& level, engine::Vec2 min, engine::Vec2 max, float fu0, float fv0,
                float fu1, float fv1, engine::Color color);

  const SpriteSheet& sheet_;
  GeometryBatch& batch_;
  std::vector<SDL_Texture*> textures_;
  std::vector<engine::Vec2> pageSizes_;
  bool ready_ = true;
  std::optional<GlyphArea> glyphArea_;
  ViewTransform view_;
  std::set<std::string, std::less<>> reportedMissing_;
  std::vector<SDL_Vertex> fan_;  // radial fills, kept to spare allocations
  std::vector<float> angles_;
  std::vector<SheetWant> wanted_;
  std::unordered_map<const SpriteRecipe*, std::size_t> wantedAt_;
};

}  // namespace frontend
