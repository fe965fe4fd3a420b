#pragma once
// Every sprite of the book painted at a few resolutions (levels), packed into page pictures.
// The renderer picks the level nearest the size a sprite has on screen, so that sprites stay
// smooth at any zoom even where the renderer samples without filtering.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/sdl/rgba_image.h"
#include "frontend/sdl/shelf_packer.h"
#include "frontend/sdl/sprite_book.h"

namespace frontend {

struct SheetLevel {
  int page = 0;
  int x = 0, y = 0, w = 0, h = 0;  // pixels on the page
  float pixelsPerUnit = 0;
  // The part of the picture that holds visible pixels (and one pixel around them), as fractions
  // of its width from the left and of its height from the top: drawing only this part shows the
  // same picture and spares the renderer the see-through margins.
  float visibleLeft = 0, visibleTop = 0, visibleRight = 1, visibleBottom = 1;
};

struct SheetSprite {
  const SpriteRecipe* recipe = nullptr;
  std::vector<SheetLevel> levels;  // sharpest first
  bool opaque = false;  // every pixel fully covered: may be drawn without blending

  // The level whose pixels are closest to (and preferably not below) `screenPixelsPerUnit`.
  const SheetLevel& LevelFor(float screenPixelsPerUnit) const;
};

class SpriteSheet {
 public:
  static constexpr int kPageSize = 4096;  // pages are as tall as their pictures need
  static constexpr int kPadding = 2;        // extruded edge pixels around each picture
  static constexpr int kMinLevelPixels = 6;  // levels smaller than this are not painted
  static constexpr int kLevels = 4;          // at most: full, 1/2, 1/4, 1/8 resolution

  // Paints every sprite of `book` (which must outlive the sheet), on all cores.
  explicit SpriteSheet(const SpriteBook& book);

  const std::vector<RgbaImage>& pages() const { return pages_; }
  // Null for an unknown name.
  const SheetSprite* Find(std::string_view name) const;

 private:
  struct Painted {
    const SpriteRecipe* recipe;
    float pixelsPerUnit;
    RgbaImage image;
    SheetLevel* level;
  };
  void Place(Painted& painted);

  std::vector<RgbaImage> pages_;
  std::vector<ShelfPacker> packers_;
  std::map<std::string, SheetSprite, std::less<>> sprites_;
};

}  // namespace frontend
