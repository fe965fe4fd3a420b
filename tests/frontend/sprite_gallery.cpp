// Renders every sprite of the data (with its name) and the sample scenes to PNG files, so the
// art can be looked at: sprite_gallery DATA_DIR OUT_DIR

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/text_label.h"
#include "frontend/sdl/frontend.h"
#include "frontend/sdl/sprite_book.h"
#include "tests/frontend/showcase_scene.h"

namespace {

// The number of columns also sets the picture's shape in main, and kCell is the side of a square
// cell in world units.
constexpr int kColumns = 10;
constexpr float kCell = 3.6f;

// Still sprites, animated sprites by their plain names (their frames left out), then bursts.
std::vector<std::string> GalleryNames(const frontend::SpriteBook& book) {
  std::vector<std::string> names;
  // A trailing digit marks a frame such as wiggle_0, so a still sprite whose name ends in a digit
  // is left out too. The cast is needed because isdigit is undefined for negative char values.
  for (const frontend::SpriteRecipe& sprite : book.sprites())
    if (!std::isdigit(static_cast<unsigned char>(sprite.name.back()))) names.push_back(sprite.name);
  for (const auto& [alias, frame] : book.aliases()) names.push_back(alias);
  // Sorting comes before the bursts are added, which keeps them together at the end in the book's
  // order.
  std::sort(names.begin(), names.end());
  for (const frontend::BurstRecipe& burst : book.bursts()) names.push_back(burst.name);
  return names;
}

void BuildGallery(engine::Engine& engine, const frontend::SpriteBook& book) {
  engine::World& world = engine.world();
  int index = 0;
  auto place = [&](const std::string& name, engine::Vec2 size) {
    // Fills rows from left to right and downwards: index 23 lands in column 3, row 2, at x 10.8
    // and y -7.2.
    float x = static_cast<float>(index % kColumns) * kCell, y = -static_cast<float>(index / kColumns) * kCell;
    engine::SceneObject& object = world.CreateObject(name);
    object.SetLocalPosition({x, y, 0});
    // Shrinks large sprites to 2.6 units, so a size of 5.2 is halved, and never enlarges small
    // ones. The caption is an object of its own, so this scale does not touch its text.
    float fit = std::min(1.0f, 2.6f / std::max(size.x, size.y));
    object.SetLocalScale({fit, fit, 1});
    object.AddComponent<engine::SpriteRenderer>().sprite = name;
    engine::SceneObject& caption = world.CreateObject(name + " caption");
    caption.SetLocalPosition({x, y - 1.5f, 0});
    auto& label = caption.AddComponent<engine::TextLabel>();
    label.text = name;
    label.fontSize = 0.34f;
    ++index;
  };
  for (const std::string& name : GalleryNames(book))
    place(name, book.FindBurst(name) ? engine::Vec2{1, 1} : book.FindSprite(name)->size);
  // Rounds up so that a part-filled last row counts: 23 names give 3 rows.
  int rows = (index + kColumns - 1) / kColumns;
  engine::SceneObject& camera = world.CreateObject("Main Camera");
  // The middle between the first and last cell centres, for three rows (16.2, -3.6).
  camera.SetLocalPosition({(kColumns - 1) * kCell / 2, -(static_cast<float>(rows) - 1) * kCell / 2, 0});
  camera.AddComponent<engine::Camera>().orthographicSize = static_cast<float>(rows) * kCell / 2;
  engine.Step();
  engine.Step();
}

bool Shoot(engine::Engine& engine, const std::filesystem::path& data, const std::filesystem::path& file, engine::Vec2 size) {
  std::string error;
  if (frontend::RenderScreenshot(engine, data, file, size, error)) return true;
  std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
  return false;
}

}  // namespace

// Returns 2 for wrong arguments, 1 if a recipe had a problem or a picture failed, and 0 otherwise.
// Recipe problems are printed, but the pictures are still drawn.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: sprite_gallery DATA_DIR OUT_DIR\n");
    return 2;
  }
  std::filesystem::path data = argv[1], out = argv[2];
  std::filesystem::create_directories(out);
  std::vector<std::string> errors;
  frontend::SpriteBook book = frontend::SpriteBook::Load(data / "sprites.json", errors);
  for (const std::string& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
  bool ok = errors.empty();
  {
    engine::Engine engine;
    BuildGallery(engine, book);
    // Must match the row count in BuildGallery, so that the picture has the same proportions as
    // the grid: 180 pixels per cell both ways.
    int rows = (static_cast<int>(GalleryNames(book).size()) + kColumns - 1) / kColumns;
    // Shoot stands left of && so that it runs even after an earlier failure.
    ok = Shoot(engine, data, out / "gallery.png", {1800, 1800.0f * static_cast<float>(rows) / kColumns}) && ok;
  }
  for (auto [which, name] : {std::pair{frontend_test::Showcase::Fight, "fight.png"}, std::pair{frontend_test::Showcase::Cards, "cards.png"}}) {
    // A new engine for each scene, since BuildShowcase expects an empty one.
    engine::Engine engine;
    frontend_test::BuildShowcase(engine, which);
    ok = Shoot(engine, data, out / name, {1280, 720}) && ok;
  }
  return ok ? 0 : 1;
}
