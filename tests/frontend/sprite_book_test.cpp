/*
 * Checks the way from recipe text to painted pixels: colour expressions, the parsing of sprites
 * and bursts, and the packing of painted sprites into sheet pages. A SpriteBook is parsed from a
 * string or loaded from a file, and what is wrong with the text is collected in a list of messages
 * while the rest stays usable. A SpriteSheet then paints the book's recipes at several
 * resolutions, called levels, and is asked for a sprite by name. Tests start with an empty error
 * list, which lets them compare its exact contents or size. In the sheet tests the book is
 * declared before the sheet and so outlives it.
 */
#include "frontend/sdl/sprite_book.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <tuple>

#include "frontend/sdl/object_drawer.h"
#include "frontend/sdl/palette.h"
#include "frontend/sdl/sprite_painter.h"
#include "frontend/sdl/sprite_sheet.h"
#include "tests/temp_folder.h"

namespace frontend {
namespace {

// The three modifiers work on a named colour: * multiplies red, green and blue, ^ mixes towards
// white, and @ sets the alpha. With frost's red of 0.2, *0.5 gives 0.1 and ^0.5 gives 0.2 + 0.8 *
// 0.5 = 0.6. They can be chained, as in the last case.
TEST(Palette, ParsesHexNamesAndModifiers) {
  Palette palette;
  palette.Add("frost", {0.2f, 0.8f, 1, 1});
  struct Case {
    const char* text;
    engine::Color expected;
  };
  const Case cases[] = {
      {"#ff0000", {1, 0, 0, 1}},        {"#00ff0080", {0, 1, 0, 128 / 255.0f}}, {"frost", {0.2f, 0.8f, 1, 1}},
      {"frost*0.5", {0.1f, 0.4f, 0.5f, 1}}, {"frost^0.5", {0.6f, 0.9f, 1, 1}},     {"frost*0.5@0.25", {0.1f, 0.4f, 0.5f, 0.25f}},
  };
  for (const Case& c : cases) {
    std::optional<engine::Color> color = palette.Parse(c.text);
    // Ends the test on a failed parse, since the lines below read the colour.
    ASSERT_TRUE(color) << c.text;
    EXPECT_NEAR(color->r, c.expected.r, 1e-5) << c.text;
    EXPECT_NEAR(color->g, c.expected.g, 1e-5) << c.text;
    EXPECT_NEAR(color->b, c.expected.b, 1e-5) << c.text;
    EXPECT_NEAR(color->a, c.expected.a, 1e-5) << c.text;
  }
  // In turn: a wrong number of digits, digits that are not hexadecimal, an unknown name, a
  // modifier without its number, one with a word for a number, and an unknown modifier.
  for (const char* bad : {"#ff00", "#gg0000", "fire", "frost*", "frost@x", "frost%2"}) EXPECT_FALSE(palette.Parse(bad)) << bad;
}

TEST(SpriteBook, VariantsFramesAndErrors) {
  std::vector<std::string> errors;
  // The text mixes good and bad sprites on purpose: a problem in one must not keep the others out
  // of the book.
  SpriteBook book = SpriteBook::Parse(R"({
    // comments are allowed
    "palette": { "red": "#ff0000", "blue": "#0000ff" },
    "sprites": {
      "base": { "size": 2, "vars": { "main": "red" }, "layers": [ { "shape": "circle", "fill": "$main*0.5" } ] },
      "variant": { "like": "base", "vars": { "main": "blue" } },
      "wiggle": { "layers": [ { "shape": "blob" } ], "frames": [ {}, { "scale": 0.5 } ] },
      "broken": { "layers": [ { "shape": "hexagon", "fill": "pink" } ] }
    },
    "bursts": { "pop": { "particle": "nothing" } }
  })", errors);

  const SpriteRecipe* variant = book.FindSprite("variant");
  ASSERT_TRUE(variant);
  // The variant sets no size and no layers of its own, so both come from base; the single number 2
  // stands for both sides.
  EXPECT_EQ(variant->size, (engine::Vec2{2, 2}));
  // The borrowed layer's $main is looked up in the variant's own vars: half of blue here, while
  // base keeps half of red.
  EXPECT_EQ(variant->layers[0].fill.color, (engine::Color{0, 0, 0.5f, 1}));
  EXPECT_EQ(book.FindSprite("base")->layers[0].fill.color, (engine::Color{0.5f, 0, 0, 1}));
  // Each entry of "frames" becomes a sprite with its index after the name, and the plain name
  // stays usable beside them.
  ASSERT_TRUE(book.FindSprite("wiggle") && book.FindSprite("wiggle_0") && book.FindSprite("wiggle_1"));
  EXPECT_EQ(book.FindSprite("wiggle_1")->frame.scale, (engine::Vec2{0.5f, 0.5f}));
  EXPECT_FALSE(book.FindSprite("wiggle_2"));

  auto mentions = [&](const std::string& what) {
    return std::any_of(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(what) != std::string::npos; });
  };
  EXPECT_TRUE(mentions("sprite 'broken': unknown shape 'hexagon'"));
  EXPECT_TRUE(mentions("sprite 'broken': 'fill': unknown colour 'pink'"));
  EXPECT_TRUE(mentions("burst 'pop': no sprite named 'nothing'"));
  // The exact count shows that parsing goes on after a problem, as one layer yields both the shape
  // and the colour message, and that the good sprites add none.
  EXPECT_EQ(errors.size(), 3u);
}

// A number that would paint more than a sheet page, or burst more particles than a frame can
// take, is a problem and is clamped: a game that starts anyway paints within the limits.
TEST(SpriteBook, OutOfRangeNumbersAreProblemsAndClampedForTheRun) {
  std::vector<std::string> errors;
  SpriteBook book = SpriteBook::Parse(R"({ "sprites": {
      "dot": { "layers": [ { "shape": "circle" } ] },
      "huge": { "size": [100000, 100000], "layers": [ { "shape": "circle" } ] },
      "dense": { "pixelsPerUnit": 1e9, "layers": [ { "shape": "circle" } ] },
      "spiky": { "layers": [ { "shape": "star", "count": 1e9 } ] },
      "far": { "size": [1e300, 1], "layers": [ { "shape": "circle" } ] } },
    "bursts": { "flood": { "particle": "dot", "count": 100000000, "life": [1e6, 1e6] } } })",
                                      errors);
  // The largest side that fits a page with padding on both edges; the message checked below gives
  // it as 4092.
  const int largest = SpriteSheet::kPageSize - 2 * SpriteSheet::kPadding;
  for (const char* name : {"huge", "dense"}) {
    const SpriteRecipe* sprite = book.FindSprite(name);
    ASSERT_TRUE(sprite) << name;
    // Measured with the sprite's own clamped resolution, the size at which its sharpest picture
    // would be painted.
    EXPECT_LE(SpritePainter::PixelWidth(*sprite, sprite->pixelsPerUnit), largest) << name;
    EXPECT_LE(SpritePainter::PixelHeight(*sprite, sprite->pixelsPerUnit), largest) << name;
  }
  // Numbers out of range move to the nearest limit: a count of 1e9 becomes 256, the top of the
  // range named in the message.
  EXPECT_EQ(book.FindSprite("spiky")->layers[0].count, 256);
  EXPECT_LE(book.FindBurst("flood")->count, 1000);
  EXPECT_LE(book.FindBurst("flood")->life.y, 60);
  auto mentions = [&](const std::string& what) {
    return std::any_of(errors.begin(), errors.end(),
                       [&](const std::string& e) { return e.find(what) != std::string::npos; });
  };
  // The line number counts from the start of the JSON text, whose first line holds the opening
  // brace.
  EXPECT_TRUE(mentions("sprites.json:3: sprite 'huge': 'size' is 100000, out of range: from 0.001 to 10000"));
  // The two limits apply one after the other. The size is first cut from 100000 to 10000, and
  // 10000 units at the default 128 pixels each make the 1280000 reported here.
  EXPECT_TRUE(
      mentions("sprite 'huge': 'size' times 'pixelsPerUnit' is 1280000 pixels; at most 4092 fit a sprite page"));
  EXPECT_TRUE(
      mentions("sprites.json:4: sprite 'dense': 'pixelsPerUnit' is 1000000000, out of range: from 0.01 to 1024"));
  EXPECT_TRUE(mentions("sprite 'spiky': 'count' is 1000000000, out of range: from 1 to 256"));
  // 1e300 is beyond the largest 32-bit float, about 3.4e38, so it is refused as a value of the
  // wrong kind and gets no range message.
  EXPECT_TRUE(mentions("sprite 'far': 'size' must be [x, y] or a number, each fitting a 32-bit float"));
  EXPECT_TRUE(mentions("burst 'flood': 'count' is 100000000, out of range: from 0 to 1000"));
}

// The colour-blind palette replaces the colours it names wherever a sprite uses them, modifiers
// included; off, the section is still checked.
TEST(SpriteBook, TheColourBlindPaletteReplacesTheColoursItNames) {
  const char* text = R"({
    "palette": { "fire": "#ff0000", "ink": "#000000" },
    "colourBlindPalette": { "fire": "#0000ff", "smoke": "#ffffff", "ink": "nonsense" },
    "sprites": {
      "flame": { "layers": [ { "shape": "circle", "fill": "fire*0.5" } ] },
      "dot": { "layers": [ { "shape": "circle", "fill": "ink" } ] }
    }
  })";
  // The same text is parsed with the option off and on. Colours may differ between the runs, but
  // the two messages must be there in both.
  for (bool colourBlind : {false, true}) {
    std::vector<std::string> errors;
    SpriteBook book = SpriteBook::Parse(text, errors, "sprites.json", colourBlind);
    // The modifier is applied after the replacement: fire*0.5 is half of the new blue, not a
    // darkened red.
    EXPECT_EQ(book.FindSprite("flame")->layers[0].fill.color, colourBlind ? (engine::Color{0, 0, 0.5f, 1}) : (engine::Color{0.5f, 0, 0, 1}));
    EXPECT_EQ(book.FindSprite("dot")->layers[0].fill.color, (engine::Color{0, 0, 0, 1})) << "a bad replacement is left out";
    // Must hold before the next two lines index the list.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("colourBlindPalette 'smoke': names no palette colour"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("colourBlindPalette 'ink': expected"), std::string::npos) << errors[1];
  }
}

// A recipe folder of this test's own: sprites.json and its part sprites/extra.json.
class SpriteParts : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = temp.path();
    // The part files live in a folder next to sprites.json, and a file stream does not create
    // missing folders.
    std::filesystem::create_directories(folder / "sprites");
  }
  // The stream is a temporary that closes within this statement, so a Load that follows sees the
  // complete text.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }

  test_support::TempFolder temp{"sprite-parts"};
  std::filesystem::path folder;
};

TEST_F(SpriteParts, EachProblemNamesItsOwnFileAndLine) {
  Write("sprites.json", R"({"pixelsPerUnit": 64,
    "sprites": {"dot": {"size": 1, "layers": [{"shape": "circle", "fill": "#ffffff"}]}}})");
  Write("sprites/extra.json", R"({"sprites": {
    "glow": {"like": "dot", "layers": [{"shape": "ring",
                                        "glow": "#ffffff", "glowRadus": 0.2}]},
    "dot": {"layers": [{"shape": "circle"}]},
    "bar": {"size": "wide", "layers": [{"shape": "roundrect"}], "tiles": true}},
   "pixelsPerUnit": 32})");
  std::vector<std::string> errors;
  SpriteBook book = SpriteBook::Load(folder / "sprites.json", errors);
  const std::string part = (folder / "sprites" / "extra.json").string();
  EXPECT_EQ(errors, (std::vector<std::string>{
                        part + ":6: \"pixelsPerUnit\" is set in the main file only",
                        part + ":4: sprites 'dot' is also in " + (folder / "sprites.json").string() + ":2",
                        part + ":3: sprite 'glow': unknown field 'glowRadus'; did you mean 'glowRadius'?",
                        part + ":5: sprite 'bar': unknown field 'tiles'; did you mean 'tiled'?",
                        part + ":5: sprite 'bar': 'size' must be [x, y] or a number",
                    }));
  // An unknown field does not cost the sprite its place in the book, and "like" finds a sprite of
  // another file.
  ASSERT_TRUE(book.FindSprite("glow"));
  EXPECT_EQ(book.FindSprite("glow")->size, (engine::Vec2{1, 1})) << "like the main file's dot";
  // The main file's value holds; the 32 in the part is reported and ignored.
  EXPECT_EQ(book.FindSprite("glow")->pixelsPerUnit, 64);
}

TEST(SpriteBook, GameDataLoadsCleanAndHasTheSpritesTheGameAndFrontendUse) {
  std::vector<std::string> errors;
  SpriteBook book = SpriteBook::Load(std::string(SHARDKEEP_DATA_DIR) + "/sprites.json", errors);
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  // The drawer's own constants are used where it has them, so that a changed name there is looked
  // up here as well. A sprite missing from the data shows up by name in the failure.
  for (std::string_view name : {ObjectDrawer::kButtonSprite, ObjectDrawer::kJoystickBaseSprite, ObjectDrawer::kJoystickHandleSprite,
                                ObjectDrawer::kBarSprite, std::string_view("floor"), std::string_view("crystal"), std::string_view("player"),
                                std::string_view("gun"), std::string_view("slime"), std::string_view("runner"), std::string_view("brute"),
                                std::string_view("splitter"), std::string_view("slimelet"), std::string_view("boss"), std::string_view("orb"),
                                std::string_view("halo_ring"), std::string_view("black_hole"), std::string_view("thunder_bolt"),
                                std::string_view("panel"), std::string_view("card_frame"), std::string_view("reticle")})
    EXPECT_TRUE(book.FindSprite(name)) << name;
  for (const char* element : {"thunder", "halo", "void", "fire", "frost"})
    EXPECT_TRUE(book.FindSprite(std::string("bullet_") + element)) << element;
}

TEST(SpriteSheet, LevelsArePackedWithoutOverlapAndHoldThePaintedPixels) {
  std::vector<std::string> errors;
  SpriteBook book = SpriteBook::Load(std::string(SHARDKEEP_DATA_DIR) + "/sprites.json", errors);
  SpriteSheet sheet(book);
  std::vector<SheetLevel> placed;
  for (const SpriteRecipe& recipe : book.sprites()) {
    const SheetSprite* sprite = sheet.Find(recipe.name);
    ASSERT_TRUE(sprite) << recipe.name;
    ASSERT_FALSE(sprite->levels.empty());
    // Each level has exactly half the resolution of the one before, so the first is the sharpest.
    for (std::size_t i = 1; i < sprite->levels.size(); ++i)
      EXPECT_EQ(sprite->levels[i].pixelsPerUnit * 2, sprite->levels[i - 1].pixelsPerUnit);
    placed.insert(placed.end(), sprite->levels.begin(), sprite->levels.end());
  }
  // Compares every placed level with all those after it, across all sprites, so each pair is
  // looked at once.
  for (std::size_t a = 0; a < placed.size(); ++a) {
    const SheetLevel& p = placed[a];
    const RgbaImage& page = sheet.pages()[static_cast<std::size_t>(p.page)];
    ASSERT_LE(p.x + p.w, page.width());
    ASSERT_LE(p.y + p.h, page.height());
    for (std::size_t b = a + 1; b < placed.size(); ++b) {
      const SheetLevel& q = placed[b];
      // Two rectangles are apart if they are on different pages or one ends at or before the start
      // of the other along x or y. Touching is allowed: 0 to 10 and 10 to 20 do not overlap.
      bool apart = p.page != q.page || p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
      ASSERT_TRUE(apart) << a << " overlaps " << b;
    }
  }
  const SheetSprite* crystal = sheet.Find("crystal");
  const SheetLevel& sharpest = crystal->levels.front();
  // Paints the crystal afresh at the level's resolution and compares it with the page at the
  // level's position. Every seventh pixel in both directions is enough to notice a shifted or
  // overwritten picture.
  RgbaImage painted = SpritePainter::Paint(*crystal->recipe, sharpest.pixelsPerUnit);
  const RgbaImage& page = sheet.pages()[static_cast<std::size_t>(sharpest.page)];
  for (int y = 0; y < painted.height(); y += 7)
    for (int x = 0; x < painted.width(); x += 7) ASSERT_EQ(page.At(sharpest.x + x, sharpest.y + y), painted.At(x, y));
}

// The visible part is given as fractions of the level's width and height, from 0 to 1, with the
// top at 0.
TEST(SpriteSheet, EachLevelKnowsItsVisiblePartWithAPixelToSpare) {
  std::vector<std::string> errors;
  std::filesystem::path file = std::filesystem::path(testing::TempDir()) / ("visible_part_" + std::to_string(::getpid()) + ".json");
  std::ofstream(file) << R"({"pixelsPerUnit": 40, "sprites": {
      "dot": {"layers": [{"shape": "circle", "radius": 0.25, "center": [0.1, 0], "fill": "#ffffff"}]},
      "full": {"layers": [{"shape": "roundrect", "fill": "#ffffff"}]},
      "floor": {"tiled": true, "layers": [{"shape": "circle", "radius": 0.1, "fill": "#ffffff"}]}}})";
  SpriteBook book = SpriteBook::Load(file, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  SpriteSheet sheet(book);
  const SheetLevel& dot = sheet.Find("dot")->levels.front();  // 40 pixels: the circle spans 14..34 across
  // The circle's centre is at 20 + 0.1 * 40 = 24 and its radius is 10 pixels, which gives 14 to 34
  // across; one spare pixel on each side makes it 13 to 35. Down the picture it is centred at 20,
  // hence 9 to 31. The tolerance allows for the soft edge.
  EXPECT_NEAR(dot.visibleLeft, 13.0f / 40, 1.5f / 40);
  EXPECT_NEAR(dot.visibleRight, 35.0f / 40, 1.5f / 40);
  EXPECT_NEAR(dot.visibleTop, 9.0f / 40, 1.5f / 40);
  EXPECT_NEAR(dot.visibleBottom, 31.0f / 40, 1.5f / 40);
  const SheetLevel& full = sheet.Find("full")->levels.front();
  // The square already fills its picture, so the spare pixel must not push the bounds outside 0 to
  // 1.
  EXPECT_EQ(std::make_tuple(full.visibleLeft, full.visibleTop, full.visibleRight, full.visibleBottom), std::make_tuple(0.f, 0.f, 1.f, 1.f));
  const SheetLevel& floor = sheet.Find("floor")->levels.front();
  // The small circle leaves a wide empty border, yet a tiled sprite keeps its full extent, because
  // the border is the gap between the repeats.
  EXPECT_EQ(floor.visibleLeft, 0) << "tiles repeat edge to edge";
  EXPECT_EQ(floor.visibleRight, 1);
}

// A window's first picture comes before the sharpest pictures; once they are all painted, the
// sheet is the one painted all at once, and every part that changed was reported.
TEST(SpriteSheet, TheSharpestLevelsPaintedLaterEndAsTheSheetPaintedAtOnce) {
  std::vector<std::string> errors;
  SpriteBook book = SpriteBook::Load(std::string(SHARDKEEP_DATA_DIR) + "/sprites.json", errors);
  SpriteSheet atOnce(book);
  SpriteSheet later(book, SheetPainting::SharpestLater);
  const SheetSprite* crystal = later.Find("crystal");
  // The checks below use the crystal's second level, so it needs at least two.
  ASSERT_GT(crystal->levels.size(), 1u);
  std::vector<SheetChange> changed;
  // If the sheet is complete from the start there is nothing to wait for, and the checks of the
  // state in between do not apply.
  const bool waited = !later.complete();
  if (waited) {
    EXPECT_LT(later.progress(), 0.5) << "the sharpest levels hold most of the pixels";
    // Compares addresses, not values: LevelFor must return the very entry of the sprite's list.
    EXPECT_EQ(&crystal->LevelFor(1000), &crystal->levels[1]) << "drawn from the next level meanwhile";
    // Asking for the pixels to be dropped too early must have no effect, as PaintMore still has to
    // paint into these pages.
    later.DropPagePixels();
    EXPECT_GT(later.pages().front().width(), 0) << "the pages are kept while levels are still to come";
  }
  // Each call paints a part of what is left and adds the changed rectangles to the list; true
  // means that nothing is left.
  while (!later.PaintMore(0.01, changed)) {
  }
  EXPECT_TRUE(later.complete());
  EXPECT_EQ(later.progress(), 1);
  EXPECT_EQ(&crystal->LevelFor(1000), &crystal->levels.front());
  ASSERT_EQ(later.pages().size(), atOnce.pages().size());
  for (std::size_t p = 0; p < later.pages().size(); ++p) {
    const RgbaImage& a = atOnce.pages()[p];
    const RgbaImage& b = later.pages()[p];
    ASSERT_EQ(std::make_pair(a.width(), a.height()), std::make_pair(b.width(), b.height()));
    // Compares all pixels of the page. The sizes were checked just above, so both sides have as
    // many.
    ASSERT_TRUE(std::equal(a.data(), a.data() + a.width() * a.height(), b.data())) << "page " << p;
  }
  for (const SpriteRecipe& recipe : book.sprites()) {
    const SheetSprite& a = *atOnce.Find(recipe.name);
    const SheetSprite& b = *later.Find(recipe.name);
    EXPECT_EQ(a.opaque, b.opaque) << recipe.name;
    ASSERT_EQ(a.levels.size(), b.levels.size());
    for (std::size_t i = 0; i < a.levels.size(); ++i) {
      EXPECT_TRUE(b.levels[i].painted);
      // Places must agree too, not just pixels: painting later must not change where a level is
      // packed or what is known of its visible part.
      EXPECT_EQ(std::make_tuple(a.levels[i].x, a.levels[i].y, a.levels[i].visibleLeft, a.levels[i].visibleBottom),
                std::make_tuple(b.levels[i].x, b.levels[i].y, b.levels[i].visibleLeft, b.levels[i].visibleBottom))
          << recipe.name << " level " << i;
    }
    // Each sharpest level painted later was reported with its padding.
    const SheetLevel& sharpest = b.levels.front();
    // Only sprites with a second level are checked here, since that is what stands in while the
    // sharpest is still missing.
    if (waited && b.levels.size() > 1) {
      EXPECT_TRUE(std::any_of(changed.begin(), changed.end(), [&](const SheetChange& c) {
        // The reported rectangle may be larger than the level but must contain it. If it fell
        // short, a texture updated from these reports would keep old pixels.
        return c.page == sharpest.page && c.x <= sharpest.x && c.y <= sharpest.y && c.x + c.w >= sharpest.x + sharpest.w &&
               c.y + c.h >= sharpest.y + sharpest.h;
      })) << recipe.name;
    }
  }
  later.DropPagePixels();
  // Now that the sheet is complete, the same call does empty the pages.
  for (const RgbaImage& page : later.pages()) EXPECT_EQ(page.width() * page.height(), 0);
}

TEST(SpriteSheet, PicksTheLevelNearestTheScreenResolution) {
  SheetSprite sprite;
  // The zeros fill the place and size, which LevelFor does not need here; the last number is the
  // pixels per unit, listed from the sharpest down.
  sprite.levels = {{0, 0, 0, 0, 0, 128}, {0, 0, 0, 0, 0, 64}, {0, 0, 0, 0, 0, 32}};
  EXPECT_EQ(sprite.LevelFor(300).pixelsPerUnit, 128);
  // 100 is 28 away from 128 and 36 from 64, so the sharper level is taken. Above the first level
  // or below the last, as with 300 and 5, the end of the list is used.
  EXPECT_EQ(sprite.LevelFor(100).pixelsPerUnit, 128);
  EXPECT_EQ(sprite.LevelFor(60).pixelsPerUnit, 64);
  EXPECT_EQ(sprite.LevelFor(30).pixelsPerUnit, 32);
  EXPECT_EQ(sprite.LevelFor(5).pixelsPerUnit, 32);
  // An unpainted level is passed over only where it would have been chosen: 300 falls back to 64,
  // while 30 still gets 32.
  sprite.levels[0].painted = false;
  EXPECT_EQ(sprite.LevelFor(300).pixelsPerUnit, 64) << "the sharpest painted one while the sharpest is not";
  EXPECT_EQ(sprite.LevelFor(30).pixelsPerUnit, 32);
}

}  // namespace
}  // namespace frontend
