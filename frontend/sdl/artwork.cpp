/*
 * Loads the recipe book, then paints the sheet from it; book_ must stay declared before sheet_,
 * whose construction reads it.
 */
#include "frontend/sdl/artwork.h"

namespace frontend {

Artwork::Artwork(const std::filesystem::path& spritesFile, std::vector<std::string>& errors, bool colourBlind,
                 SheetPainting painting, DisplaySize display)
    : book_(SpriteBook::Load(spritesFile, errors, colourBlind)),
      sheet_(book_, painting, ArtworkDetail::For(display, book_.fullDetailHeight())),
      colourBlind_(colourBlind) {}

}  // namespace frontend
