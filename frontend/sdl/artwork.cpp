/*
 * Loads the recipes first and then paints the sheet from them, following the members' order.
 */
#include "frontend/sdl/artwork.h"

namespace frontend {

Artwork::Artwork(const std::filesystem::path& spritesFile, std::vector<std::string>& errors, bool colourBlind)
    : book_(SpriteBook::Load(spritesFile, errors, colourBlind)), sheet_(book_), colourBlind_(colourBlind) {}

}  // namespace frontend
