/*
 * Parses small sprite books from JSON text and paints single sprites into square icons, checking
 * the placement by the alpha of a few pixels and the failures by their exact messages.
 */
#include "frontend/sdl/icon_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace frontend {
namespace {

SpriteBook Book(const char* json) {
  std::vector<std::string> errors;
  SpriteBook book = SpriteBook::Parse(json, errors);
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  return book;
}

// A wide red bar: the icon is square, the bar fills its width and sits in the middle.
TEST(IconPainterTest, ScalesTheLongerSideToTheSquareAndCentres) {
  const SpriteBook book = Book(R"({"sprites": {"bar": {"size": [2, 1],
      "layers": [{"shape": "roundrect", "size": [2, 1], "fill": "#ff0000"}]}}})");
  for (int pixels : {32, 48, 512}) {
    SCOPED_TRACE(pixels);
    std::string error;
    const auto icon = IconPainter::Paint(book, "bar", pixels, error);
    ASSERT_TRUE(icon) << error;
    EXPECT_EQ(icon->width(), pixels);
    EXPECT_EQ(icon->height(), pixels);
    // At 32 pixels the 2:1 bar is 32 wide and 16 high, covering rows 8 to 23: row 16 is filled,
    // rows 1 and 30 are clear.
    const int middle = pixels / 2;
    EXPECT_EQ(icon->At(1, middle).a, 255);
    EXPECT_EQ(icon->At(pixels - 2, middle).a, 255);
    EXPECT_EQ(icon->At(middle, 1).a, 0);
    EXPECT_EQ(icon->At(middle, pixels - 2).a, 0);
  }
}

TEST(IconPainterTest, NamesWhatItCannotPaint) {
  const SpriteBook book = Book(R"({"sprites": {"dot": {"layers": [{"shape": "circle"}]}}})");
  std::string error;
  // The sprite exists as "dot"; the misspelt name must come back in the message.
  EXPECT_FALSE(IconPainter::Paint(book, "dto", 32, error));
  EXPECT_EQ(error, "there is no sprite 'dto'");
  EXPECT_FALSE(IconPainter::Paint(book, "dot", 0, error));
  EXPECT_EQ(error, "cannot paint sprite 'dot' at 0 pixels");
}

}  // namespace
}  // namespace frontend
