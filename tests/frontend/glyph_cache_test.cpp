/*
 * Tests the path from a text size to glyph pixels: the cache rounds the size to a bucket and hands
 * out one face for each style and bucket, and the face rasterises glyphs on demand into an atlas.
 * A face may also place its glyphs in a shared area of another texture until that runs out of
 * room. The fixture's tests need the real font and are skipped without it.
 */
#include "frontend/sdl/glyph_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace frontend {
namespace {

class GlyphCacheTest : public testing::Test {
 protected:
  void SetUp() override {
    if (!FontLocator::Find().found()) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  }
  GlyphCache cache{FontLocator::Find()};
};

TEST(GlyphCacheBuckets, SizesRoundToFewFaces) {
  struct Case {
    float pixels;
    int bucket;
  };
  // Sizes are also held within limits: 0.5 is raised to 4 and 1000 is cut to 256.
  for (Case c : {Case{10.4f, 10}, Case{31.6f, 32}, Case{33, 32}, Case{35, 36}, Case{100, 104}, Case{130, 128}, Case{1000, 256}, Case{0.5f, 4}})
    EXPECT_EQ(GlyphCache::Bucket(c.pixels), c.bucket) << c.pixels;
}

TEST_F(GlyphCacheTest, EachGlyphIsRasterisedOnceIntoItsOwnPlace) {
  GlyphFace* face = cache.Face(false, 24.3f, false);
  ASSERT_TRUE(face);
  EXPECT_EQ(cache.Face(false, 23.8f, false), face) << "same bucket, same face";
  EXPECT_NE(cache.Face(true, 24, false), face);
  const Glyph* a = face->Get('A');
  const Glyph* b = face->Get('b');
  ASSERT_TRUE(a && b);
  std::size_t count = face->glyphCount();
  EXPECT_EQ(face->Get('A'), a);
  EXPECT_EQ(face->glyphCount(), count);
  // Two rectangles are apart when one ends before the other begins on at least one axis.
  EXPECT_TRUE(a->x + a->w <= b->x || b->x + b->w <= a->x || a->y + a->h <= b->y || b->y + b->h <= a->y);
  EXPECT_GT(a->w, 0);
  EXPECT_LT(a->top, 0) << "capitals stand above the baseline";
  const Glyph* space = face->Get(' ');
  ASSERT_TRUE(space);
  // A space has no pixels but still moves the pen, so it must come back as a glyph and not as
  // null.
  EXPECT_EQ(space->w, 0);
  EXPECT_GT(space->advance, 0);
}

TEST_F(GlyphCacheTest, OutlineGlyphsSurroundTheirGlyph) {
  const Glyph fill = *cache.Face(true, 40, false)->Get('H');
  GlyphFace* outlineFace = cache.Face(true, 40, true);
  const Glyph outline = *outlineFace->Get('H');
  int o = outlineFace->outline();
  EXPECT_EQ(o, GlyphCache::OutlinePixels(40));
  // The outline adds o pixels on both sides, so the size grows by 2 * o while the left and top
  // edges move out by o.
  EXPECT_EQ(outline.w, fill.w + 2 * o);
  EXPECT_EQ(outline.h, fill.h + 2 * o);
  EXPECT_EQ(outline.left, fill.left - o);
  EXPECT_EQ(outline.top, fill.top - o);
}

TEST_F(GlyphCacheTest, FacesShareAnAreaWhileItHasRoomThenGoBackToTheirOwnTexture) {
  // Declared in the order surface, renderer, texture, so they are destroyed in reverse: the
  // texture must go before its renderer, and the renderer before the surface it draws on.
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32),
                                                              SDL_FreeSurface);
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
  std::unique_ptr<SDL_Texture, void (*)(SDL_Texture*)> texture(
      SDL_CreateTexture(renderer.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 256, 200), SDL_DestroyTexture);
  GlyphArea area(texture.get(), 256, 200, 150, 50);  // the bottom 50 rows
  GlyphFace* face = cache.Face(false, 20, false);
  // Rasterised before the area is shared, to show that existing glyphs move into it too.
  const Glyph* before = face->Get('A');
  cache.ShareArea(&area);
  ASSERT_TRUE(face->sharesArea());
  EXPECT_EQ(face->Texture(renderer.get()), texture.get());
  EXPECT_EQ(face->textureHeight(), 200);
  const Glyph* after = face->Get('B');
  for (const Glyph* glyph : {before, after}) {
    EXPECT_GE(glyph->v, 150) << "glyphs from before and after go into the area";
    EXPECT_LE(glyph->v + glyph->h, 200);
  }
  EXPECT_TRUE(cache.Face(true, 20, true)->sharesArea()) << "so do faces opened later";

  for (char32_t c = 'a'; c <= 'z'; ++c) face->Get(c);  // more than 50 rows of 256 hold
  EXPECT_FALSE(face->sharesArea());
  const Glyph* z = face->Get('z');
  ASSERT_TRUE(z);
  // u and v are the place in the texture to draw from, x and y the place in the face's atlas; they
  // agree only when the atlas is that texture.
  EXPECT_EQ(std::make_pair(z->u, z->v), std::make_pair(z->x, z->y)) << "back in the face's own atlas";
  EXPECT_NE(face->Texture(renderer.get()), texture.get());
  // The cache is a fixture member and outlives the local area, so it must let go of the pointer
  // here.
  cache.ShareArea(nullptr);
}

TEST_F(GlyphCacheTest, AtlasGrowsToHoldLargeText) {
  GlyphFace* face = cache.Face(false, 200, false);
  int initialHeight = face->atlas().height();
  for (char32_t c = '!'; c <= '~'; ++c) ASSERT_TRUE(face->Get(c)) << static_cast<char>(c);
  EXPECT_GT(face->atlas().height(), initialHeight);
  const Glyph* w = face->Get('W');
  // Read after all 94 characters are in, so the pixels of 'W' must have survived any growth that
  // followed it.
  int covered = 0;
  for (int y = 0; y < w->h; ++y)
    for (int x = 0; x < w->w; ++x) covered += face->atlas().At(w->x + x, w->y + y).a > 128;
  EXPECT_GT(covered, w->w * w->h / 5) << "the glyph's pixels are in the atlas";
}

}  // namespace
}  // namespace frontend
