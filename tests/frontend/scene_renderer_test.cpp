// Drawing order and blending, checked on small pictures from the software renderer.

#include "frontend/sdl/scene_renderer.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fill_image.h"
#include "engine/ui/panel_alpha.h"
#include "engine/ui/rect_size.h"
#include "engine/ui/text_label.h"
#include "frontend/sdl/artwork.h"
#include "frontend/sdl/font_locator.h"
#include "frontend/sdl/glyph_cache.h"
#include "frontend/sdl/screenshot.h"

namespace frontend {
namespace {

using engine::SceneObject;

// Squares one unit wide: solid red, solid blue, and red on the left half with blue on the right.
constexpr const char* kSprites = R"({
  "palette": { "red": "#ff0000", "blue": "#0000ff" },
  "pixelsPerUnit": 16,
  "sprites": {
    "red": { "layers": [ { "shape": "roundrect", "fill": "red" } ] },
    "blue": { "layers": [ { "shape": "roundrect", "fill": "blue" } ] },
    "split": { "layers": [ { "shape": "roundrect", "fill": "red" }, { "shape": "roundrect", "center": [0.25, 0], "size": [0.5, 1], "fill": "blue" } ] }
  } })";

// 100 × 100 pixels over 10 × 10 units: 10 pixels per unit, the origin in the middle.
class SceneRendererTest : public testing::Test {
 protected:
  // The artwork is loaded once and shared by the suite's tests, which only read it. A problem in
  // the recipes above stops the suite here with its message.
  static void SetUpTestSuite() {
    // One file per process: CTest runs the tests of this suite side by side.
    std::filesystem::path file =
        std::filesystem::path(testing::TempDir()) / ("scene_renderer_sprites_" + std::to_string(::getpid()) + ".json");
    // The temporary stream closes at the end of this statement, so the whole text is on disk
    // before Artwork reads the file.
    std::ofstream(file) << kSprites;
    std::vector<std::string> errors;
    artwork_ = new Artwork(file, errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
  }
  static void TearDownTestSuite() { delete artwork_; }

  // Orthographic size 5 is half the view's height, so 10 units fill the 100 pixels. The opaque
  // black background makes kBlack the expected value wherever nothing is drawn.
  SceneRendererTest() {
    SceneObject& camera = world().CreateObject("Main Camera");
    camera.SetTag("MainCamera");
    auto& view = camera.AddComponent<engine::Camera>();
    view.orthographicSize = 5;
    view.background = {0, 0, 0, 1};
  }
  engine::World& world() { return engine_.world(); }

  // The object takes the sprite's name. With equal sorting orders the creation order decides what
  // lies on top, so the order of the calls in a test matters.
  SceneObject& Sprite(const char* sprite, engine::Vec3 at, int order = 0, SceneObject* parent = nullptr) {
    SceneObject& object = world().CreateObject(sprite, parent);
    object.SetLocalPosition(at);
    auto& renderer = object.AddComponent<engine::SpriteRenderer>();
    renderer.sprite = sprite;
    renderer.sortingOrder = order;
    return object;
  }
  // A reference height equal to the picture's 100 pixels makes one canvas unit one pixel, a tenth
  // of a world unit.
  SceneObject& Canvas() {
    SceneObject& canvas = world().CreateObject("Canvas");
    canvas.AddComponent<engine::RectSize>();
    canvas.AddComponent<engine::Canvas>().referenceHeight = 100;
    return canvas;
  }
  // A widget of `size` canvas units (= pixels here) centred at a world point.
  SceneObject& Widget(SceneObject& parent, engine::Vec2 at, engine::Vec2 size) {
    SceneObject& object = world().CreateObject("widget", &parent);
    object.AddComponent<engine::RectSize>().size = size;
    // This is a world position, worked out against the parent as it stands now. If the canvas is
    // rescaled later, a widget away from the origin moves with it.
    object.SetPosition({at.x, at.y, 0});
    return object;
  }
  // The picture's pixel at a world point.
  Rgba8 At(engine::Vec2 world) {
    // The scene is rendered at the first look and the picture is kept. Build the scene before
    // calling At; after a later change, empty picture_ or the old pixels are read again.
    if (picture_.empty()) {
      std::string error;
      picture_ = Screenshot::Render(engine_, *artwork_, 100, 100, error);
      EXPECT_FALSE(picture_.empty()) << error;
    }
    // Rows count downwards, so y is subtracted: the world point (2, 3) is column 70, row 20. The
    // view's right and bottom edges, x = 5 and y = -5, already give index 100, one past the last
    // pixel.
    return picture_.At(static_cast<int>(50 + world.x * 10), static_cast<int>(50 - world.y * 10));
  }

  static Artwork* artwork_;
  engine::Engine engine_;
  RgbaImage picture_;
};
Artwork* SceneRendererTest::artwork_ = nullptr;

constexpr Rgba8 kRed{255, 0, 0, 255}, kBlue{0, 0, 255, 255}, kBlack{0, 0, 0, 255};

TEST_F(SceneRendererTest, SortingOrderFirstThenHierarchyOrder) {
  // The two pairs separate the rules. On the left the earlier red wins by its order 1; on the
  // right both orders are 0 and only the creation order can decide.
  Sprite("red", {-2, 0, 0}, 1);
  Sprite("blue", {-2, 0, 0}, 0);
  Sprite("red", {2, 0, 0});
  Sprite("blue", {2, 0, 0});
  EXPECT_EQ(At({-2, 0}), kRed) << "higher sorting order on top, though earlier";
  EXPECT_EQ(At({2, 0}), kBlue) << "equal orders: the later object on top";
  EXPECT_EQ(At({0, 3}), kBlack);
}

TEST_F(SceneRendererTest, TransformTurnsScalesAndMirrors) {
  SceneObject& bar = Sprite("red", {-2, 0, 0});
  // Scaled first and then turned, the bar covers x from -4 to 0 and y from -0.5 to 0.5. Without
  // the turn it would reach up to y = 2 and colour the point (-2, 1) that must stay black.
  bar.SetLocalScale({1, 4, 1});
  bar.SetLocalRotation(90);
  SceneObject& mirrored = Sprite("split", {2, 2, 0});
  // Unflipped, the square around x = 2 is red from 1.5 to 2 and blue from 2 to 2.5. The flip swaps
  // the halves, and the second square below, left as it is, shows the difference.
  mirrored.GetComponent<engine::SpriteRenderer>()->flipX = true;
  Sprite("split", {2, -2, 0});
  EXPECT_EQ(At({-3.5f, 0.05f}), kRed) << "four units long, lying along x";
  EXPECT_EQ(At({-2, 1}), kBlack);
  EXPECT_EQ(At({1.75f, 2}), kBlue);
  EXPECT_EQ(At({2.25f, 2}), kRed);
  EXPECT_EQ(At({1.75f, -2}), kRed);
}

TEST_F(SceneRendererTest, CanvasDrawsOverTheWorldFadedByItsPanels) {
  // Even this high sorting order must not lift a world sprite above the canvas.
  Sprite("red", {0, 0, 0}, 1000);
  SceneObject& canvas = Canvas();
  SceneObject& panel = world().CreateObject("panel", &canvas);
  panel.AddComponent<engine::PanelAlpha>().alpha = 0.5f;
  SceneObject& image = Widget(panel, {0, 0}, {40, 40});
  image.AddComponent<engine::SpriteRenderer>().sprite = "blue";
  SceneObject& hidden = Widget(canvas, {3, 3}, {10, 10});
  hidden.AddComponent<engine::SpriteRenderer>().sprite = "blue";
  hidden.SetActive(false);
  // Half blue over full red leaves 127.5 in both channels, so the tolerance takes in rounding
  // either way.
  Rgba8 blend = At({0, 0});
  EXPECT_NEAR(blend.r, 128, 2);
  EXPECT_NEAR(blend.b, 128, 2);
  EXPECT_NEAR(At({1.8f, 1.8f}).b, 128, 2) << "the image fills its rectangle (40 canvas units: 4 units)";
  // The image ends at x = 2 and the red square at 0.5, so only background is left here.
  EXPECT_EQ(At({2.2f, 0}), kBlack);
  EXPECT_EQ(At({3, 3}), kBlack) << "inactive widgets are not drawn";
}

TEST_F(SceneRendererTest, APanelAlphaFadesWorldObjectsBelowIt) {
  Sprite("red", {0, 0, 0});
  SceneObject& half = world().CreateObject("half");
  half.AddComponent<engine::PanelAlpha>().alpha = 0.5f;
  // Order 1 puts the blue over the red square, and the alpha comes from the parent's panel, with
  // no canvas involved. The panel with alpha 0 below must hide its sprite completely.
  Sprite("blue", {0, 0, 0}, 1, &half);
  SceneObject& gone = world().CreateObject("gone");
  gone.AddComponent<engine::PanelAlpha>().alpha = 0;
  Sprite("blue", {3, 3, 0}, 1, &gone);
  Rgba8 blend = At({0, 0});
  EXPECT_NEAR(blend.r, 128, 2);
  EXPECT_NEAR(blend.b, 128, 2);
  EXPECT_EQ(At({3, 3}), kBlack);
}

TEST_F(SceneRendererTest, FillImageShowsItsFilledPart) {
  SceneObject& canvas = Canvas();
  // The bar is 8 by 2 world units, from x = -4 to 4. A quarter filled from the left ends at x =
  // -2, between the two points checked.
  SceneObject& bar = Widget(canvas, {0, 0}, {80, 20});
  auto& fill = bar.AddComponent<engine::FillImage>();
  fill.sprite = "red";
  fill.fillAmount = 0.25f;
  EXPECT_EQ(At({-3.5f, 0}), kRed);
  EXPECT_EQ(At({-1, 0}), kBlack);
  // A quarter turn from the top covers the upper right part of the rectangle, so a point right of
  // the middle is filled and its mirror image on the left is not.
  fill.method = engine::FillMethod::Radial;
  fill.fillAmount = 0.25f;
  // Throws the horizontal fill's picture away, so that the next At renders the radial one.
  picture_ = {};
  EXPECT_EQ(At({2, 0.5f}), kRed) << "a quarter turn clockwise from the top";
  EXPECT_EQ(At({-2, 0.5f}), kBlack);
}

TEST_F(SceneRendererTest, LabelsDrawTheirText) {
  if (!FontLocator::Find().found()) GTEST_SKIP() << "DejaVu Sans is not installed";
  SceneObject& canvas = Canvas();
  SceneObject& label = Widget(canvas, {0, 0}, {100, 40});
  auto& text = label.AddComponent<engine::TextLabel>();
  text.text = "HHHH";
  text.fontSize = 30;
  int lit = 0;
  // Takes some 80 samples along the middle row, one pixel apart, and counts the bright ones. The
  // exact count depends on the font's shapes, so only a lower bound is checked.
  for (float x = -4; x < 4; x += 0.1f) lit += At({x, 0}).r > 128;
  EXPECT_GT(lit, 8);
  EXPECT_EQ(At({0, 3}), kBlack) << "centred vertically in its rectangle";
}

// A line wider than its label's box (a name of thousands of characters from a file) ends in an
// ellipsis at the box's edge instead of running across the screen.
TEST_F(SceneRendererTest, ALineWiderThanItsLabelEndsAtTheLabelsEdge) {
  if (!FontLocator::Find().found()) GTEST_SKIP() << "DejaVu Sans is not installed";
  SceneObject& canvas = Canvas();
  SceneObject& label = Widget(canvas, {0, 0}, {40, 20});
  auto& text = label.AddComponent<engine::TextLabel>();
  // The short first line shows that the limit applies to a single line of the text as well as to a
  // label with one line.
  text.text = "short\n" + std::string(15000, 'H');
  text.fontSize = 8;
  text.align = engine::TextAlign::Left;
  int inside = 0, outside = 0;
  for (float y = -1; y <= 1; y += 0.1f) {
    for (float x = -1.9f; x < 1.9f; x += 0.1f) inside += At({x, y}).r > 128;
    // The box ends at x = 2. The scan starts at 2.3, which leaves three pixels of slack at the
    // edge.
    for (float x = 2.3f; x < 5; x += 0.1f) outside += At({x, y}).r > 128;
  }
  EXPECT_GT(inside, 4);
  EXPECT_EQ(outside, 0);
}

// Draws with a renderer of the test's own, for its statistics.
SceneRenderer::Stats DrawAndCount(engine::Engine& engine, const Artwork& artwork) {
  // The order of the declarations matters: locals are destroyed in reverse, so the scene and the
  // glyphs go before the renderer they draw with, and the renderer before its surface.
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32),
                                                              SDL_FreeSurface);
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
  GlyphCache glyphs(FontLocator::Find());
  SceneRenderer scene(renderer.get(), artwork.book(), artwork.sheet(), glyphs);
  // The canvases are laid out before drawing, for the same 100 by 100 pixels as the surface.
  engine.ui().FitCanvases(engine::Camera::main(engine.world()), {100, 100});
  scene.Draw(engine.world(), {100, 100});
  return scene.lastStats();
}

TEST_F(SceneRendererTest, WhatLiesOutOfViewIsLeftOutAndWhatReachesInIsDrawn) {
  Sprite("red", {0, 0, 0});
  Sprite("blue", {30, -8, 0});
  // Turned by 45 degrees, the square reaches 0.71 units from its centre, to x = -4.59, past the
  // view's edge at -5.
  Sprite("blue", {-5.3f, 0, 0}).SetLocalRotation(45);  // its centre is out of view, a corner reaches in
  SceneObject& number = world().CreateObject("number");
  number.SetPosition({0, 400, 0});  // 32 units tall at scale 1
  number.AddComponent<engine::TextLabel>().text = "12.5";
  SceneRenderer::Stats stats = DrawAndCount(engine_, *artwork_);
  // The two are the red square and the turned blue one; the blue at (30, -8) must not be counted.
  EXPECT_EQ(stats.worldSprites, 2);
  EXPECT_EQ(stats.texts, 0);
  EXPECT_EQ(At({-4.95f, 0}), kBlue);
}

TEST_F(SceneRendererTest, TextAndSpritesDrawFromOneTexture) {
  if (!FontLocator::Find().found()) GTEST_SKIP() << "DejaVu Sans is not installed";
  SceneObject& canvas = Canvas();
  // The canvas gets its final scale before widgets are placed away from the origin. The visible
  // widgets of the canvas tests above are centred on the origin, where a later rescale does not
  // move them.
  engine_.ui().FitCanvases(engine::Camera::main(engine_.world()), {100, 100});  // so that the widgets' world positions hold
  for (int i = 0; i < 6; ++i) {
    SceneObject& image = Widget(canvas, {-4.0f + 1.5f * static_cast<float>(i), 2}, {10, 10});
    auto& sprite = image.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = "blue";
    sprite.color.a = 0.8f;
    SceneObject& label = Widget(canvas, {-4.0f + 1.5f * static_cast<float>(i), -2}, {20, 10});
    auto& text = label.AddComponent<engine::TextLabel>();
    text.text = std::to_string(i);
    text.outline = i % 2 == 0;
  }
  // Every second label has an outline, so the mix covers both kinds of glyph. A sprite or glyph
  // from another texture would break the batch and raise the count.
  EXPECT_EQ(DrawAndCount(engine_, *artwork_).drawCalls, 1) << "images, outlines and glyphs alternate without a texture change";
  int lit = 0;
  for (float x = -4.5f; x < 4.5f; x += 0.1f) lit += At({x, -2}).r > 128;
  EXPECT_GT(lit, 6) << "the glyphs come out of the shared texture";
}

}  // namespace
}  // namespace frontend
