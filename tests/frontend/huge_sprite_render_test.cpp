// A sprite of any size a scene can give it is drawn, never crashes the software renderer: SDL's
// software triangles break (a crash, or "out of memory" and nothing drawn) on a triangle some
// thousands of pixels across, so the batch cuts large pieces to the view first.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

#include "engine/render/sprite_renderer.h"
#include "frontend/sdl/frontend.h"
#include "frontend/sdl/geometry_batch.h"
#include "tests/frontend/showcase_scene.h"
#include "tests/temp_folder.h"

namespace {

constexpr int kWidth = 320, kHeight = 180;

class HugeGeometry : public ::testing::Test {
 protected:
  HugeGeometry()
      : surface_(SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface),
        renderer_(SDL_CreateSoftwareRenderer(surface_.get()), SDL_DestroyRenderer) {
    texture_ = SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 4, 4);
    const Uint32 white[16] = {0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff,
                              0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff, 0xffffffff};
    SDL_UpdateTexture(texture_, nullptr, white, 16);
  }
  ~HugeGeometry() override { SDL_DestroyTexture(texture_); }

  void Clear() {
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
    SDL_RenderClear(renderer_.get());
  }
  // The red channel at a pixel of the picture.
  int RedAt(int x, int y) const {
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    return row[x * 4];
  }
  // A square of half-size `half` about (cx, cy), turned by `degrees`.
  void DrawSquare(frontend::GeometryBatch& batch, float cx, float cy, float half, float degrees) {
    const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
    SDL_FPoint corners[4];
    const float xs[4] = {-half, half, half, -half}, ys[4] = {-half, -half, half, half};
    for (int i = 0; i < 4; ++i) corners[i] = {cx + xs[i] * c - ys[i] * s, cy + xs[i] * s + ys[i] * c};
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    batch.Quad(texture_, SDL_BLENDMODE_BLEND, corners, uv, {255, 255, 255, 255});
    batch.Flush();
  }

  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface_;
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer_;
  SDL_Texture* texture_ = nullptr;
};

// Sizes that crashed SDL's software renderer, turned or not, or that it refused to draw.
TEST_F(HugeGeometry, AQuadOfAnySizeCoversTheViewWithoutCrashing) {
  ASSERT_TRUE(renderer_ && texture_) << SDL_GetError();
  frontend::GeometryBatch batch(renderer_.get());
  for (float half : {3000.0f, 20000.0f, 40000.0f, 1e7f}) {
    for (float degrees : {0.0f, 45.0f, 30.0f}) {
      Clear();
      DrawSquare(batch, kWidth / 2.0f, kHeight / 2.0f, half, degrees);
      for (auto [x, y] : {std::pair{kWidth / 2, kHeight / 2}, std::pair{1, 1}, std::pair{kWidth - 2, kHeight - 2}})
        EXPECT_EQ(RedAt(x, y), 255) << "half " << half << ", turned " << degrees << ", at " << x << "," << y;
    }
  }
  DrawSquare(batch, kWidth / 2.0f, kHeight / 2.0f, 1e30f, 30);  // past what floats place to a pixel: only drawn safely
}

TEST_F(HugeGeometry, WhatLiesOutsideTheViewOrIsNotANumberDrawsNothing) {
  ASSERT_TRUE(renderer_ && texture_) << SDL_GetError();
  frontend::GeometryBatch batch(renderer_.get());
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  const struct { float cx, cy, half; } cases[] = {{1e6f, 0, 5000}, {-1e9f, -1e9f, 1e8f}, {nan, 90, 50}, {160, 90, inf}, {160, 90, nan}};
  for (const auto& square : cases) {
    Clear();
    DrawSquare(batch, square.cx, square.cy, square.half, 30);
    EXPECT_EQ(RedAt(kWidth / 2, kHeight / 2), 0) << square.cx << "," << square.cy << " half " << square.half;
  }
}

// As it was met: a world object showing portrait_glow scaled up far past the view, in a screenshot.
TEST(HugeSprite, AWorldObjectScaledFarPastTheViewIsInTheScreenshot) {
  engine::Engine engine;
  frontend_test::BuildShowcase(engine, frontend_test::Showcase::Fight);
  for (float scale : {400.0f, 60000.0f}) {
    engine::SceneObject& glow = engine.world().CreateObject("Glow " + std::to_string(scale), nullptr);
    glow.SetLocalScale({scale, scale, 1});
    glow.SetLocalRotation(20);
    glow.AddComponent<engine::SpriteRenderer>().sprite = "portrait_glow";
  }
  const test_support::TempFolder temp("shardkeep-huge-sprite");
  const std::filesystem::path file = temp.path() / "glow.png";
  std::string error;
  EXPECT_TRUE(frontend::RenderScreenshot(engine, SHARDKEEP_DATA_DIR, file, {640, 360}, error)) << error;
}

}  // namespace
