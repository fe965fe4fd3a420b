#include "frontend/sdl/frontend.h"

#include "frontend/sdl/artwork.h"
#include "frontend/sdl/png_writer.h"
#include "frontend/sdl/screenshot.h"

namespace frontend {
namespace {

std::string JoinErrors(const std::vector<std::string>& errors) {
  std::string joined;
  for (const std::string& e : errors) joined += (joined.empty() ? "" : "\n") + e;
  return joined;
}

}  // namespace

bool RenderScreenshot(engine::Engine& engine, const std::filesystem::path& dataDir, const std::filesystem::path& png,
                      engine::Vec2 size, std::string& error) {
  std::vector<std::string> errors;
  Artwork artwork(dataDir / "sprites.json", errors);
  if (!errors.empty()) {
    error = JoinErrors(errors);
    return false;
  }
  RgbaImage image = Screenshot::Render(engine, artwork, static_cast<int>(size.x), static_cast<int>(size.y), error);
  return !image.empty() && PngWriter::Write(image, png, error);
}

}  // namespace frontend
