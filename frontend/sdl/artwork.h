#pragma once
// The game's sprites: the recipes of sprites.json and their painted sheet, made once at start.

#include <filesystem>
#include <string>
#include <vector>

#include "frontend/sdl/artwork_detail.h"
#include "frontend/sdl/sprite_book.h"
#include "frontend/sdl/sprite_sheet.h"

namespace frontend {

class Artwork {
 public:
  // Reads and paints `spritesFile`, in the colour-blind palette when asked; every problem in the
  // data is added to `errors`. With SharpestLater, PaintMore brings the sharpest pictures. The
  // sprites are painted at the detail `display` needs (see ArtworkDetail).
  Artwork(const std::filesystem::path& spritesFile, std::vector<std::string>& errors, bool colourBlind = false,
          SheetPainting painting = SheetPainting::AllAtOnce, DisplaySize display = {});
  Artwork(const Artwork&) = delete;
  Artwork& operator=(const Artwork&) = delete;

  const SpriteBook& book() const { return book_; }
  const SpriteSheet& sheet() const { return sheet_; }
  // See SpriteSheet::PaintMore.
  bool PaintMore(double seconds, std::vector<SheetChange>& changed) { return sheet_.PaintMore(seconds, changed); }
  void DropPagePixels() { sheet_.DropPagePixels(); }
  // See SpriteSheet::Sharpen.
  std::size_t Sharpen(const std::vector<SheetWant>& wanted, double seconds, std::vector<SheetChange>& changed) {
    return sheet_.Sharpen(wanted, seconds, changed);
  }
  float detail() const { return sheet_.detail(); }
  bool colourBlind() const { return colourBlind_; }

 private:
  SpriteBook book_;
  SpriteSheet sheet_;
  bool colourBlind_;
};

}  // namespace frontend
