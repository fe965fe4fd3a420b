#include "frontend/sdl/artwork.h"

namespace frontend {

Artwork::Artwork(const std::filesystem::path& spritesFile, std::vector<std::string>& errors)
    : book_(SpriteBook::Load(spritesFile, errors)), sheet_(book_) {}

}  // namespace frontend
