#pragma once
// The shape of a gamepad button drawn in a line of text (see engine/ui/pad_glyph.h): its width
// for a mark of a given width, its colour, and its outline as a fan of vertices.

#include <SDL.h>

#include <string_view>
#include <vector>

#include "engine/ui/pad_glyph.h"

namespace frontend {

class PadGlyphOutline {
 public:
  // The room the button takes in a line `lineHeight` tall, around a mark `markWidth` wide.
  static float Width(std::string_view mark, float markWidth, float lineHeight);
  // The button's face colour at `alpha` (the face buttons in their usual colours).
  static SDL_Color Fill(std::string_view mark, float alpha);
  // A fan (centre first) filling the button in the box left..left+width, centred on `middle`.
  static std::vector<SDL_Vertex> Fan(std::string_view mark, float left, float width, float middle, float lineHeight,
                                     SDL_Color color);
};

}  // namespace frontend
