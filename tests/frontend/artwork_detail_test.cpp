#include "frontend/sdl/artwork_detail.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/sdl/artwork.h"
#include "frontend/sdl/screenshot.h"
#include "frontend/sdl/sprite_book.h"
#include "frontend/sdl/sprite_sheet.h"

namespace frontend {
namespace {

TEST(ArtworkDetail, StepsDownWithTheWindowAndUpWithTheInterfaceScale) {
  struct Case {
    DisplaySize display;
    float expected;
  };
  const float step = 1 / std::sqrt(2.0f);
  const Case cases[] = {
      {{0, 1}, 1},                    // no window: full detail
      {{1440, 1}, 1},   {{4320, 1}, 1},  // the full height and above
      {{720, 1}, 0.5f},               // half of it: the next level of the full sheet
      {{800, 1}, 0.5f},               // a little taller is still served by that level
      {{1080, 1}, step},              // a step of √2 between
      {{720, 1.5f}, step},            // a larger interface draws its sprites larger
      {{720, 0.75f}, 0.5f},           // a smaller one still shows the world at its size
      {{100, 1}, ArtworkDetail::kLeast},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(ArtworkDetail::For(c.display, 1440), c.expected, 1e-4f) << c.display.pixelHeight << " at " << c.display.interfaceScale;

  EXPECT_FALSE(ArtworkDetail::WorthRepainting(0.5f, 0.5f));
  EXPECT_TRUE(ArtworkDetail::WorthRepainting(0.5f, step)) << "too coarse for the larger window";
  EXPECT_FALSE(ArtworkDetail::WorthRepainting(1, step)) << "a step finer than needed is kept";
  EXPECT_TRUE(ArtworkDetail::WorthRepainting(1, 0.5f)) << "twice the resolution needed is painted again";
}

TEST(SpriteBook, TheFullDetailHeightIsReadAndCheckedWithItsLine) {
  std::vector<std::string> errors;
  SpriteBook book = SpriteBook::Parse(R"({ "fullDetailHeight": 900, "sprites": {} })", errors);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(book.fullDetailHeight(), 900);
  for (const char* bad : {R"({
  "fullDetailHeight": "tall", "sprites": {} })", R"({
  "fullDetailHeight": -5, "sprites": {} })"}) {
    errors.clear();
    book = SpriteBook::Parse(bad, errors);
    ASSERT_EQ(errors.size(), 1u) << bad;
    EXPECT_EQ(errors.front().rfind("sprites.json:2: 'fullDetailHeight' must be a number", 0), 0u) << errors.front();
    EXPECT_EQ(book.fullDetailHeight(), 1440) << "the usual height stands in";
  }
}

SpriteBook ShippedBook() {
  std::vector<std::string> errors;
  SpriteBook book = SpriteBook::Load(std::string(SHARDKEEP_DATA_DIR) + "/sprites.json", errors);
  EXPECT_TRUE(errors.empty()) << errors.front();
  return book;
}

bool SamePixels(const SpriteSheet& a, const SheetLevel& x, const SpriteSheet& b, const SheetLevel& y) {
  if (x.w != y.w || x.h != y.h) return false;
  const RgbaImage& p = a.pages()[static_cast<std::size_t>(x.page)];
  const RgbaImage& q = b.pages()[static_cast<std::size_t>(y.page)];
  for (int row = 0; row < x.h; ++row)
    for (int column = 0; column < x.w; ++column)
      if (!(p.At(x.x + column, x.y + row) == q.At(y.x + column, y.y + row))) return false;
  return true;
}

// A sheet at half detail holds the full sheet's levels from the second on, the same pixels; a
// sprite shown sharper gets the sharper level on a page of its own, again the same pixels, and
// once it is there nothing more is wanted.
TEST(SpriteSheet, AtLessDetailHoldsTheFullSheetsLowerLevelsAndSharpensOnDemand) {
  const SpriteBook book = ShippedBook();
  SpriteSheet full(book);
  SpriteSheet half(book, SheetPainting::AllAtOnce, 0.5f);
  for (const char* name : {"crystal", "slime_0", "card_focus"}) {
    const SheetSprite& f = *full.Find(name);
    const SheetSprite& h = *half.Find(name);
    ASSERT_GT(f.levels.size(), 1u) << name;
    EXPECT_EQ(h.levels.front().pixelsPerUnit, f.levels[1].pixelsPerUnit) << name;
    EXPECT_TRUE(SamePixels(full, f.levels[1], half, h.levels.front())) << name;
  }

  const std::size_t pages = half.pages().size();
  const SheetSprite& crystal = *half.Find("crystal");
  const float recipePpu = crystal.recipe->pixelsPerUnit;
  EXPECT_FALSE(crystal.WantsSharper(recipePpu / 2)) << "served by the half-detail level";
  EXPECT_TRUE(crystal.WantsSharper(recipePpu));
  std::vector<SheetChange> changed;
  half.DropPagePixels();  // as the window does once the textures have the pages
  EXPECT_EQ(half.Sharpen({{crystal.recipe, recipePpu * 4}}, 1, changed), 1u);
  EXPECT_EQ(crystal.levels.front().pixelsPerUnit, recipePpu) << "no sharper than its recipe";
  EXPECT_EQ(&crystal.LevelFor(recipePpu), &crystal.levels.front());
  EXPECT_FALSE(crystal.WantsSharper(recipePpu * 4));
  ASSERT_EQ(half.pages().size(), pages + 1) << "on a page of its own";
  EXPECT_TRUE(SamePixels(full, full.Find("crystal")->levels.front(), half, crystal.levels.front()));
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed.front().page, static_cast<int>(pages));
  EXPECT_EQ(half.Find("crystal")->levels.size(), full.Find("crystal")->levels.size() + 1);

  // Asked again: nothing to do. A frame's alias (the plain name) sees its frame's new level.
  changed.clear();
  half.Sharpen({{crystal.recipe, recipePpu}}, 1, changed);
  EXPECT_TRUE(changed.empty());
  const SheetSprite& slime = *half.Find("slime");
  half.Sharpen({{slime.recipe, recipePpu}}, 1, changed);
  EXPECT_EQ(half.Find("slime")->levels.front().pixelsPerUnit, half.Find("slime_0")->levels.front().pixelsPerUnit);
  EXPECT_EQ(half.Find("slime")->levels.front().pixelsPerUnit, slime.recipe->pixelsPerUnit);

  SpriteSheet painting(book, SheetPainting::SharpestLater, 0.5f);
  if (!painting.complete()) {
    EXPECT_EQ(painting.Sharpen({{crystal.recipe, recipePpu}}, 1, changed), 0u) << "not before every level is on its page";
  }
}

// A picture taken at less than full detail shows a sprite scaled up as sharp as one taken with
// the full artwork: the first drawing tells what to sharpen.
TEST(Screenshot, AtLessDetailDrawsASpriteScaledUpFromASharpenedLevel) {
  const std::filesystem::path file =
      std::filesystem::path(testing::TempDir()) / ("artwork_detail_" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << R"({
    "palette": { "red": "#ff0000", "blue": "#0000ff" },
    "pixelsPerUnit": 64, "fullDetailHeight": 1000,
    "sprites": {
      "split": { "layers": [ { "shape": "circle", "radius": 0.45, "fill": "red" },
                             { "shape": "roundrect", "center": [0.25, 0], "size": [0.5, 1], "fill": "blue@0.5" } ] } } })";
  engine::Engine engine;
  engine::SceneObject& camera = engine.world().CreateObject("Main Camera");
  camera.SetTag("MainCamera");
  camera.AddComponent<engine::Camera>().orthographicSize = 5;
  engine::SceneObject& sprite = engine.world().CreateObject("split");
  sprite.AddComponent<engine::SpriteRenderer>().sprite = "split";
  sprite.SetLocalScale({4, 4, 1});

  std::vector<std::string> errors;
  Artwork sharp(file, errors);
  Artwork least(file, errors, false, SheetPainting::AllAtOnce, {100, 1});
  ASSERT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(least.detail(), ArtworkDetail::kLeast);
  std::string error;
  const RgbaImage expected = Screenshot::Render(engine, sharp, 100, 100, error);
  const RgbaImage picture = Screenshot::Render(engine, least, 100, 100, error);
  ASSERT_FALSE(picture.empty()) << error;
  EXPECT_TRUE(std::equal(picture.data(), picture.data() + 100 * 100, expected.data()));
  EXPECT_EQ(least.sheet().Find("split")->levels.front().pixelsPerUnit, 64);
}

}  // namespace
}  // namespace frontend
