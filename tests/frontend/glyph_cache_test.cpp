#include "frontend/sdl/glyph_cache.h"

#include <gtest/gtest.h>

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
  EXPECT_TRUE(a->x + a->w <= b->x || b->x + b->w <= a->x || a->y + a->h <= b->y || b->y + b->h <= a->y);
  EXPECT_GT(a->w, 0);
  EXPECT_LT(a->top, 0) << "capitals stand above the baseline";
  const Glyph* space = face->Get(' ');
  ASSERT_TRUE(space);
  EXPECT_EQ(space->w, 0);
  EXPECT_GT(space->advance, 0);
}

TEST_F(GlyphCacheTest, OutlineGlyphsSurroundTheirGlyph) {
  const Glyph fill = *cache.Face(true, 40, false)->Get('H');
  GlyphFace* outlineFace = cache.Face(true, 40, true);
  const Glyph outline = *outlineFace->Get('H');
  int o = outlineFace->outline();
  EXPECT_EQ(o, GlyphCache::OutlinePixels(40));
  EXPECT_EQ(outline.w, fill.w + 2 * o);
  EXPECT_EQ(outline.h, fill.h + 2 * o);
  EXPECT_EQ(outline.left, fill.left - o);
  EXPECT_EQ(outline.top, fill.top - o);
}

TEST_F(GlyphCacheTest, AtlasGrowsToHoldLargeText) {
  GlyphFace* face = cache.Face(false, 200, false);
  int initialHeight = face->atlas().height();
  for (char32_t c = '!'; c <= '~'; ++c) ASSERT_TRUE(face->Get(c)) << static_cast<char>(c);
  EXPECT_GT(face->atlas().height(), initialHeight);
  const Glyph* w = face->Get('W');
  int covered = 0;
  for (int y = 0; y < w->h; ++y)
    for (int x = 0; x < w->w; ++x) covered += face->atlas().At(w->x + x, w->y + y).a > 128;
  EXPECT_GT(covered, w->w * w->h / 5) << "the glyph's pixels are in the atlas";
}

}  // namespace
}  // namespace frontend
