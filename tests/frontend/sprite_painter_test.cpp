/*
 * Paints small recipes in memory and checks single pixels of the result. Most tests build a
 * one-layer recipe with Filled and OneLayer, change the fields under test, paint it at kPpu and
 * read pixels back through At, which takes positions in sprite units. The expected values follow
 * from the geometry of the shape, so no reference pictures are needed.
 */
#include "frontend/sdl/sprite_painter.h"

#include <gtest/gtest.h>

namespace frontend {
namespace {

// At converts with this same number, so a picture read through it has to be painted at this
// resolution.
constexpr float kPpu = 64;

SpriteRecipe OneLayer(ShapeLayer layer, engine::Vec2 size = {1, 1}) {
  SpriteRecipe recipe;
  recipe.name = "test";
  recipe.size = size;
  recipe.layers.push_back(std::move(layer));
  return recipe;
}

// The pixel at a point in sprite units (y up, origin at the centre).
Rgba8 At(const RgbaImage& image, engine::Vec2 p) {
  // Moves the origin from the centre to the top left and flips y, because rows count downwards. In
  // a 64 pixel picture (0, 0.45) becomes column 32 and row 3. The clamp below keeps a point right
  // on the border, such as x 0.5 giving column 64, inside the picture.
  int x = static_cast<int>((p.x + static_cast<float>(image.width()) / kPpu / 2) * kPpu);
  int y = static_cast<int>((static_cast<float>(image.height()) / kPpu / 2 - p.y) * kPpu);
  return image.At(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
}

ShapeLayer Filled(ShapeKind kind) {
  ShapeLayer layer;
  layer.kind = kind;
  layer.fill.color = {1, 0, 0, 1};
  return layer;
}

TEST(SpritePainter, PicturesAreTheRecipeSizeTimesTheResolution) {
  RgbaImage image = SpritePainter::Paint(OneLayer(Filled(ShapeKind::Circle), {2, 0.5f}), kPpu);
  EXPECT_EQ(image.width(), 128);
  EXPECT_EQ(image.height(), 32);
}

TEST(SpritePainter, CircleIsFilledInsideClearOutsideAndAntialiasedOnItsEdge) {
  ShapeLayer circle = Filled(ShapeKind::Circle);
  circle.radius = 0.3f;
  RgbaImage image = SpritePainter::Paint(OneLayer(circle), kPpu);
  EXPECT_EQ(At(image, {0, 0}), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(At(image, {0.45f, 0.45f}).a, 0);
  int partial = 0;
  // The radius is 0.3 * 64 = 19.2 pixels, so the row's edges fall at about 12.8 and 51.2, inside a
  // pixel and not between two. That is why exactly one pixel on each side is partly covered.
  for (int x = 0; x < image.width(); ++x) partial += image.At(x, image.height() / 2).a > 0 && image.At(x, image.height() / 2).a < 255;
  EXPECT_EQ(partial, 2) << "one blended pixel on each side of the row through the centre";
}

TEST(SpritePainter, OutlineSitsInsideTheEdgeAndGlowFadesOutside) {
  ShapeLayer circle = Filled(ShapeKind::Circle);
  // From the centre outwards: fill up to 0.19, outline from 0.19 to 0.25, glow from 0.25 to 0.45.
  // The points read below lie inside these bands and past the last one.
  circle.radius = 0.25f;
  circle.outlineColor = {0, 0, 1, 1};
  circle.outlineWidth = 0.06f;
  circle.glowColor = {0, 1, 0, 1};
  circle.glowRadius = 0.2f;
  RgbaImage image = SpritePainter::Paint(OneLayer(circle), kPpu);
  EXPECT_EQ(At(image, {0, 0}), (Rgba8{255, 0, 0, 255}));
  EXPECT_EQ(At(image, {0.22f, 0}), (Rgba8{0, 0, 255, 255}));
  Rgba8 nearGlow = At(image, {0.29f, 0}), farGlow = At(image, {0.4f, 0});
  EXPECT_EQ(nearGlow.g, 255);
  EXPECT_GT(nearGlow.a, farGlow.a);
  EXPECT_GT(farGlow.a, 0);
  EXPECT_EQ(At(image, {0.49f, 0}).a, 0) << "beyond the glow";
}

TEST(SpritePainter, LinearGradientRunsAlongItsAngle) {
  ShapeLayer box = Filled(ShapeKind::RoundedRect);
  // An angle of 90 runs upwards. The points at 0.45 lie about 5% from either end, where a black to
  // white ramp gives roughly 13 and 242, hence the limits of 20 and 235.
  box.fill = {.color = {0, 0, 0, 1}, .gradient = true, .to = {1, 1, 1, 1}, .angle = 90};
  RgbaImage image = SpritePainter::Paint(OneLayer(box), kPpu);
  EXPECT_LT(At(image, {0, -0.45f}).r, 20) << "bottom: the start colour";
  EXPECT_GT(At(image, {0, 0.45f}).r, 235) << "top: the end colour";
  EXPECT_NEAR(At(image, {0, 0}).r, 128, 6);
}

TEST(SpritePainter, EveryShapeCoversItsInsideAndLeavesItsOutside) {
  struct Case {
    ShapeKind kind;
    engine::Vec2 inside, outside;
  };
  // The points fit the settings in the loop, so changing one means checking the other. With corner
  // 0.1 the rounded rectangle's corner is an arc around (0.4, 0.4): (0.45, 0.45) is 0.07 from it
  // and inside, (0.495, 0.495) is 0.13 away and outside.
  const Case cases[] = {
      {ShapeKind::Circle, {0, 0}, {0.45f, 0.45f}},       {ShapeKind::Ring, {0.48f, 0}, {0, 0}},
      {ShapeKind::Polygon, {0, 0}, {0.45f, -0.45f}},     {ShapeKind::Star, {0, 0.45f}, {0.2f, 0.35f}},
      {ShapeKind::RoundedRect, {0.45f, 0.45f}, {0.495f, 0.495f}}, {ShapeKind::Gem, {0, 0.4f}, {0.45f, 0.45f}},
      {ShapeKind::Blob, {0, 0}, {0.48f, 0.48f}},         {ShapeKind::Segment, {0, 0.3f}, {0.3f, 0}},
      {ShapeKind::Bolt, {0, 0.49f}, {0.45f, 0}},         {ShapeKind::Swirl, {0.3f, 0.02f}, {0.48f, 0.48f}},
      {ShapeKind::Grid, {-0.49f, 0.2f}, {0.25f, 0.25f}},
  };
  for (const Case& c : cases) {
    ShapeLayer layer = Filled(c.kind);
    layer.corner = 0.1f;
    layer.count = c.kind == ShapeKind::Swirl ? 1 : 5;
    layer.twist = 0;
    layer.width = 0.04f;
    RgbaImage image = SpritePainter::Paint(OneLayer(layer), kPpu);
    // Thin shapes may be slightly blended even at their inside point, so 200 is enough there,
    // while the outside must be fully clear.
    EXPECT_GT(At(image, c.inside).a, 200) << static_cast<int>(c.kind);
    EXPECT_EQ(At(image, c.outside).a, 0) << static_cast<int>(c.kind);
  }
}

TEST(SpritePainter, FrameVariationScalesThePicture) {
  SpriteRecipe recipe = OneLayer(Filled(ShapeKind::Circle));
  recipe.layers[0].radius = 0.4f;
  recipe.frame.scale = {0.5f, 0.5f};
  RgbaImage image = SpritePainter::Paint(recipe, kPpu);
  // The scale shrinks the radius from 0.4 to 0.2. The point at 0.3 would be covered without it, so
  // it proves the scale was applied.
  EXPECT_EQ(At(image, {0.15f, 0}).a, 255);
  EXPECT_EQ(At(image, {0.3f, 0}).a, 0);
}

TEST(SpritePainter, LayersCompositeInOrder) {
  SpriteRecipe recipe = OneLayer(Filled(ShapeKind::Circle));
  ShapeLayer top = Filled(ShapeKind::Circle);
  top.radius = 0.2f;
  top.fill.color = {0, 0, 1, 0.5f};
  recipe.layers.push_back(top);
  // Half-transparent blue over opaque red leaves 127.5 of each, so either rounding is accepted,
  // and alpha stays full. In the opposite order the red would hide the blue completely.
  Rgba8 centre = At(SpritePainter::Paint(recipe, kPpu), {0, 0});
  EXPECT_EQ(centre.a, 255);
  EXPECT_NEAR(centre.r, 128, 1);
  EXPECT_NEAR(centre.b, 128, 1);
}

}  // namespace
}  // namespace frontend
