// A pad button drawn in text: each kind of mark gets its shape, inside the room it takes in the
// line, with room for a wide mark, and the face buttons their own colours.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <tuple>

#include "frontend/sdl/pad_glyph_outline.h"

namespace {

using frontend::PadGlyphOutline;

TEST(PadGlyphOutline, EachMarkFillsItsRoomInTheLineAndTheFaceButtonsHaveTheirColours) {
  const float line = 40, middle = 100, left = 10;
  const struct {
    const char* mark;
    float markWidth;
    engine::PadGlyphShape shape;
  } rows[] = {{"A", 12, engine::PadGlyphShape::Round},     {"Y", 12, engine::PadGlyphShape::Round},
              {"LB", 30, engine::PadGlyphShape::Shoulder}, {"RT", 30, engine::PadGlyphShape::Shoulder},
              {"Menu", 70, engine::PadGlyphShape::Small},  {"D-pad ↑", 90, engine::PadGlyphShape::Small}};
  for (const auto& row : rows) {
    EXPECT_EQ(engine::PadGlyphShapeOf(row.mark), row.shape) << row.mark;
    const float width = PadGlyphOutline::Width(row.mark, row.markWidth, line);
    EXPECT_GT(width, row.markWidth) << row.mark << ": the mark fits on its button";
    const auto fan = PadGlyphOutline::Fan(row.mark, left, width, middle, line, PadGlyphOutline::Fill(row.mark, 1));
    ASSERT_GE(fan.size(), 4u) << row.mark;
    for (const SDL_Vertex& v : fan) {
      EXPECT_GE(v.position.x, left - 0.01f) << row.mark;
      EXPECT_LE(v.position.x, left + width + 0.01f) << row.mark;
      EXPECT_LE(std::abs(v.position.y - middle), line / 2 + 0.01f) << row.mark << ": within the line's height";
    }
  }
  std::set<std::tuple<int, int, int>> faces;
  for (const char* mark : {"A", "B", "X", "Y"}) {
    const SDL_Color c = PadGlyphOutline::Fill(mark, 0.5f);
    faces.insert({c.r, c.g, c.b});
    EXPECT_EQ(c.a, 127) << "faded with the label";
  }
  EXPECT_EQ(faces.size(), 4u);
  EXPECT_EQ(engine::PadGlyphText("LB"), "\u27E6LB\u27E7");
}

}  // namespace
