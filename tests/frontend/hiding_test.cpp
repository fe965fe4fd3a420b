// Pieces wholly under opaque ones are left out of the picture, and the picture stays the same.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/sdl/artwork.h"
#include "frontend/sdl/coverage_grid.h"
#include "frontend/sdl/font_locator.h"
#include "frontend/sdl/glyph_cache.h"
#include "frontend/sdl/scene_renderer.h"

namespace frontend {
namespace {

TEST(CoverageGrid, CoversOnlyWholeCellsAndCallsTheOutsideCovered) {
  CoverageGrid grid;
  EXPECT_FALSE(grid.Covers({0, 0, 1, 1})) << "before Reset nothing is covered";
  grid.Reset(64, 32);
  grid.Cover({3, 0, 30, 16});  // whole cells: columns 1 to 3 of rows 0 and 1
  struct Case {
    SDL_FRect rect;
    bool covered;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Columns 1 to 3 span x 8 to 32, so a cell is 8 pixels wide. From x 8, a width of 23 ends at 31,
  // still in column 3, but a width of 24 ends at 32 and already counts as touching column 4. A NaN
  // or negative size answers "not covered", which errs towards drawing the piece.
  const Case cases[] = {
      {{8, 0, 23, 15}, true},     {{8, 0, 24, 15}, false},  // the next column is not covered
      {{4, 0, 10, 10}, false},    // column 0 was only partly under the rectangle
      {{100, 100, 5, 5}, true},   // out of the view: never seen
      {{nan, 0, 4, 4}, false},    {{8, 0, -1, 4}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(grid.Covers(c.rect), c.covered) << c.rect.x << "," << c.rect.y << " " << c.rect.w << "x" << c.rect.h;
}

// Squares of one unit: "red" and "blue" fully opaque, "ring" opaque only at its edge.
constexpr const char* kSprites = R"({
  "palette": { "red": "#ff0000", "blue": "#0000ff" },
  "pixelsPerUnit": 16,
  "sprites": {
    "red": { "layers": [ { "shape": "roundrect", "fill": "red" } ] },
    "blue": { "layers": [ { "shape": "roundrect", "fill": "blue" } ] },
    "disc": { "layers": [ { "shape": "circle", "radius": 0.5, "fill": "red" } ] }
  } })";

// gtest builds a new fixture, and so a new engine and world, for each test, so sprites added by
// one test never show in another. The artwork is static and is read once for the suite.
class HidingTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id in the name keeps test processes running side by side from writing over each
    // other's sprite file.
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / ("hiding_sprites_" + std::to_string(::getpid()) + ".json");
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before Artwork opens the file.
    std::ofstream(file) << kSprites;
    std::vector<std::string> errors;
    artwork_ = new Artwork(file, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  static void TearDownTestSuite() { delete artwork_; }

  HidingTest() {
    engine::SceneObject& camera = engine_.world().CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    // Half the view's height in units, so the 100-pixel picture spans 10 units.
    camera.AddComponent<engine::Camera>().orthographicSize = 5;
  }
  // The name serves both as the object's name and as the key of the sprite in kSprites. Since
  // those shapes are one unit wide, the scale is also the width in units; the piece with the
  // higher order is the one on top.
  engine::SceneObject& Sprite(const char* name, float scale, int order) {
    engine::SceneObject& object = engine_.world().CreateObject(name);
    object.SetLocalScale({scale, scale, 1});
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = name;
    renderer.sortingOrder = order;
    return object;
  }
  // Draws 100 × 100 pixels (10 per unit); the pieces hidden.
  int Draw(RgbaImage& picture) {
    // The surface is declared before the renderer that draws into it, and the renderer before the
    // scene that uses it. Locals are destroyed in reverse, so nothing outlives what it points to;
    // keep this order.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32),
                                                                 SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    GlyphCache glyphs(FontLocator::Find());
    SceneRenderer scene(renderer.get(), artwork_->book(), artwork_->sheet(), glyphs);
    scene.Draw(engine_.world(), {100, 100});
    picture = RgbaImage(100, 100);
    // The last argument is the bytes in a row: 100 pixels of 4 bytes.
    SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.data(), 400);
    return scene.lastStats().hiddenPieces;
  }

  static Artwork* artwork_;
  engine::Engine engine_;
};
Artwork* HidingTest::artwork_ = nullptr;

TEST_F(HidingTest, APieceWhollyUnderAnOpaqueOneIsLeftOutAndTheRestDrawn) {
  // At 10 pixels a unit the blue square covers pixels 45 to 55 and the red one 35 to 65, both
  // about the centre, so blue is the one hidden piece.
  engine::SceneObject& below = Sprite("blue", 1, 0);
  engine::SceneObject& above = Sprite("red", 3, 1);
  RgbaImage picture;
  EXPECT_EQ(Draw(picture), 1);
  EXPECT_EQ(picture.At(50, 50), (Rgba8{255, 0, 0, 255}));

  struct Case {
    const char* what;
    void (*change)(engine::SceneObject& above, engine::SceneObject& below);
  };
  // Each change breaks one condition for hiding. For the piece that reaches out, blue moved by 1.2
  // spans 0.7 to 1.7 units while red ends at 1.5, so a strip of blue is visible.
  const Case shown[] = {
      {"the one above is see-through", [](engine::SceneObject& a, engine::SceneObject&) {
         a.GetComponent<engine::SpriteRenderer>()->color.a = 0.5f;
       }},
      {"the one above is turned", [](engine::SceneObject& a, engine::SceneObject&) { a.SetLocalRotation(30); }},
      {"the one below reaches out", [](engine::SceneObject&, engine::SceneObject& b) { b.SetLocalPosition({1.2f, 0, 0}); }},
      {"the one above is round: its corners hide nothing", [](engine::SceneObject& a, engine::SceneObject& b) {
         a.GetComponent<engine::SpriteRenderer>()->sprite = "disc";
         b.SetLocalPosition({1.2f, 1.2f, 0});
       }},
  };
  for (const Case& c : shown) {
    c.change(above, below);
    EXPECT_EQ(Draw(picture), 0) << c.what;
    // Puts back whatever a case may have changed, so the changes do not add up from one case to
    // the next. A new case that touches another property must restore it here too.
    above.GetComponent<engine::SpriteRenderer>()->color.a = 1;
    above.GetComponent<engine::SpriteRenderer>()->sprite = "red";
    above.SetLocalRotation(0);
    below.SetLocalPosition({0, 0, 0});
  }
  // Drawn with the piece below showing through the see-through one: blue under half red.
  above.GetComponent<engine::SpriteRenderer>()->color.a = 0.5f;
  Draw(picture);
  // Red at half alpha leaves about 127 of the 255 blue, so the bound of 100 allows for rounding.
  EXPECT_GT(picture.At(50, 50).b, 100);
}

}  // namespace
}  // namespace frontend
