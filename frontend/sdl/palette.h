#pragma once
// The named colours of the sprite data, and colour texts that use them:
//   "#rrggbb", "#rrggbbaa", a palette name, each optionally followed by modifiers applied in
//   order: "*0.6" darkens (multiplies red, green and blue), "^0.4" lightens (mixes towards white),
//   "@0.5" sets the alpha. Example: "slime*0.5@0.8".

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/color.h"

namespace frontend {

class Palette {
 public:
  void Add(std::string name, engine::Color color) { colors_[std::move(name)] = color; }
  // Nothing when the text is malformed or names an unknown colour.
  std::optional<engine::Color> Parse(std::string_view colourText) const;

 private:
  std::map<std::string, engine::Color, std::less<>> colors_;
};

}  // namespace frontend
