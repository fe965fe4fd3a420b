// Build step: paints the desktop icon from the game's sprite recipes at each size given.
//
//   paint_icons DATA_DIR SPRITE OUT_DIR SIZE...   writes OUT_DIR/SIZE.png for each size

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/sdl/icon_painter.h"
#include "frontend/sdl/png_writer.h"
#include "frontend/sdl/sprite_book.h"


namespace {

// Returns the exit code, so that main can report and stop in one statement.
int Fail(const std::string& message) {
  std::cerr << "paint_icons: " << message << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // The count includes the program's own name, so five means at least one size.
  if (argc < 5) return Fail("usage: paint_icons DATA_DIR SPRITE OUT_DIR SIZE...");
  const std::filesystem::path data = argv[1];
  const std::string_view sprite = argv[2];
  const std::filesystem::path out = argv[3];

  std::vector<std::string> problems;
  const std::filesystem::path recipes = data / "sprites.json";
  const frontend::SpriteBook book = frontend::SpriteBook::Load(recipes, problems);
  // Every problem is printed before the run stops, so one build shows them all.
  for (const std::string& problem : problems) std::cerr << problem << '\n';
  if (!problems.empty()) return Fail("the sprite recipes in " + recipes.string() + " have problems");

  std::error_code error;
  std::filesystem::create_directories(out, error);
  // A directory that already exists is not an error here.
  if (error) return Fail("cannot create " + out.string() + ": " + error.message());
  for (int i = 4; i < argc; ++i) {
    const std::string_view text = argv[i];
    int pixels = 0;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), pixels);
    // Both tests are needed: "64px" parses as 64 but stops at the p, and only the second test
    // catches that.
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size())
      return Fail("a size is a whole number of pixels, not \"" + std::string(text) + "\"");
    std::string problem;
    const auto icon = frontend::IconPainter::Paint(book, sprite, pixels, problem);
    if (!icon) return Fail(problem);
    // The file is named after the argument as typed, so 064 writes 064.png. A failure ends the run
    // but leaves the icons already written.
    if (!frontend::PngWriter::Write(*icon, out / (std::string(text) + ".png"), problem)) return Fail(problem);
  }
  return 0;
}
