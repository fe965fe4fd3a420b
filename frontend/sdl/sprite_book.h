#pragma once
// The sprite and burst recipes of data/sprites.json (JSON with comments).
//
//   { "palette": { "frost": "#5fe6ff", ... },
//     "pixelsPerUnit": 128, "fullDetailHeight": 1440,
//     "sprites": { "slime": { "size": [1.2, 1.1], "vars": { "main": "slime" },
//                             "layers": [ { "shape": "blob", "fill": "$main", ... } ],
//                             "frames": [ { "scale": [1, 0.95] }, ... ] }, ... },
//     "bursts": { "hit_fire": { "particle": "spark", "count": 14, ... } } }
//
// A sprite may start "like" another one (its keys, then these on top; `vars` merge), so that
// the colour variants of one shape name only their colours: colour texts may say "$name" for a
// variable of the sprite. A sprite with N frames also yields "<name>_0" … "<name>_<N-1>"; the
// plain name shows the first frame.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/sdl/sprite_recipe.h"

namespace frontend {

class RecipeSource;

class SpriteBook {
 public:
  // Parses the text as the file `file`; every problem is added to `errors`
  // ("sprites.json:12: sprite 'x': ..."), and what could be read is kept.
  // With `colourBlind`, the colours named in "colourBlindPalette" replace the palette's own (the
  // elements' colours, for players with a colour-vision deficiency); the section is checked either way.
  static SpriteBook Parse(std::string_view json, std::vector<std::string>& errors, std::string file = "sprites.json",
                          bool colourBlind = false);
  // The file with its parts (sprites/*.json beside it).
  static SpriteBook Load(const std::filesystem::path& file, std::vector<std::string>& errors, bool colourBlind = false);
  static SpriteBook Read(const RecipeSource& source, std::vector<std::string>& errors, bool colourBlind = false);

  // Every picture to paint (animated sprites as their frames).
  const std::vector<SpriteRecipe>& sprites() const { return sprites_; }
  const std::vector<BurstRecipe>& bursts() const { return bursts_; }
  // The plain names of animated sprites, each with the name of its first frame.
  const std::map<std::string, std::string, std::less<>>& aliases() const { return aliases_; }
  // By name, plain names of animated sprites included.
  const SpriteRecipe* FindSprite(std::string_view name) const;
  const BurstRecipe* FindBurst(std::string_view name) const;
  // The window height, in pixels, that shows the sprites at their own pixels per unit (the world
  // at its usual zoom, the interface at scale 1): a smaller window needs that share of them.
  float fullDetailHeight() const { return fullDetailHeight_; }

 private:
  float fullDetailHeight_ = 1440;
  std::vector<SpriteRecipe> sprites_;
  std::vector<BurstRecipe> bursts_;
  std::map<std::string, std::string, std::less<>> aliases_;
};

}  // namespace frontend
