// The crystal's hurt as the player sees it: the sandbox arena drawn frame by frame through a
// burst of crystal hits, at several paces. The view's mean luminance and its saturated red are
// read from each picture and their flashes counted the way the general flash limit does (a
// flash is a pair of opposing changes; at most three a second), and no picture is saturated red
// over a quarter of the view. With reduced flashes the edges of the view do not change at all.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/component_registry.h"
#include "engine/data/data_catalog.h"
#include "engine/data/engine_components.h"
#include "engine/data/scene_manager.h"
#include "engine/camera/camera.h"
#include "engine/engine.h"
#include "frontend/sdl/artwork.h"
#include "frontend/sdl/font_locator.h"
#include "frontend/sdl/glyph_cache.h"
#include "frontend/sdl/rgba_image.h"
#include "frontend/sdl/scene_renderer.h"
#include "game/game_registry.h"
#include "game/progression/crystal_base.h"
#include "game/settings/game_settings.h"

namespace frontend {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 180;
constexpr int kFramesPerSecond = 60;
constexpr int kBurstFrames = 4 * kFramesPerSecond;
// A change counts when a quarter of the view changes by the limit's amount: a tenth of the
// brightest luminance, or 20 on the limit's red scale ((R − G − B) × 320 of a saturated red).
constexpr float kLuminanceStep = 0.1f * 0.25f;
constexpr float kRedStep = 20.0f * 0.25f;
constexpr float kMostRedArea = 0.25f;
// The band along the bottom of the view that the reduced setting must leave alone.
constexpr int kEdgeRows = kHeight / 12;

float Linear(std::uint8_t channel) {
  const float c = static_cast<float>(channel) / 255.0f;
  return c <= 0.03928f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

struct Reading {
  float luminance = 0;  // mean relative luminance, 0..1
  float red = 0;        // mean of the saturated red scale
  float redArea = 0;    // share of the view that is saturated red
  float edge = 0;       // mean of the bottom band's channels
};

Reading Read(const RgbaImage& picture) {
  Reading reading;
  double luminance = 0, red = 0, edge = 0;
  int redPixels = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (const Rgba8& p : picture.Row(y)) {
      luminance += 0.2126f * Linear(p.r) + 0.7152f * Linear(p.g) + 0.0722f * Linear(p.b);
      const int sum = p.r + p.g + p.b;
      if (sum > 0 && p.r * 10 >= sum * 8) {
        red += std::max(0, p.r - p.g - p.b) * 320.0 / 255.0;
        ++redPixels;
      }
      if (y >= picture.height() - kEdgeRows) edge += p.r + p.g + p.b;
    }
  const double pixels = static_cast<double>(picture.width()) * picture.height();
  reading.luminance = static_cast<float>(luminance / pixels);
  reading.red = static_cast<float>(red / pixels);
  reading.redArea = static_cast<float>(redPixels / pixels);
  reading.edge = static_cast<float>(edge / (3.0 * picture.width() * kEdgeRows));
  return reading;
}

// The frames at which the series turns by at least `step` from the extreme since its last turn.
std::vector<int> Transitions(const std::vector<float>& series, float step) {
  std::vector<int> at;
  float extreme = series.front();
  int direction = 0;  // of the last turn
  for (std::size_t i = 1; i < series.size(); ++i) {
    const float v = series[i];
    if (direction > 0) extreme = std::max(extreme, v);
    if (direction < 0) extreme = std::min(extreme, v);
    const int turn = direction <= 0 && v - extreme >= step ? 1 : (direction >= 0 && extreme - v >= step ? -1 : 0);
    if (turn == 0) continue;
    direction = turn;
    extreme = v;
    at.push_back(static_cast<int>(i));
  }
  return at;
}

// The most transitions within any one second.
int MostInASecond(const std::vector<int>& at) {
  int most = 0;
  for (std::size_t first = 0, last = 0; last < at.size(); ++last) {
    while (at[last] - at[first] >= kFramesPerSecond) ++first;
    most = std::max(most, static_cast<int>(last - first + 1));
  }
  return most;
}

class HurtFlashRender : public testing::Test {
 protected:
  HurtFlashRender() {
    engine::RegisterEngineComponents(registry);
    game::RegisterGameComponents(registry);
  }

  // The sandbox with its spawners off, drawn at each step of a burst of hits `everyFrames` apart.
  std::vector<Reading> Burst(int flashes, int everyFrames) {
    engine::Engine engine;
    engine.SetViewport({kWidth, kHeight});
    engine.settings().Set(game::settings::kFlashes, flashes);
    engine::SceneManager scenes(engine, registry, catalog);
    EXPECT_TRUE(scenes.LoadNow("sandbox").empty());
    if (engine::SceneObject* spawners = engine.world().FindPath("Spawners")) spawners->SetActive(false);
    for (int frame = 0; frame < kFramesPerSecond; ++frame) engine.Step();
    game::炮塔槽* base = game::炮塔槽::Instance();
    EXPECT_NE(base, nullptr);
    if (!base) return {};
    base->health = 1000000;

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
    EXPECT_TRUE(renderer) << SDL_GetError();
    if (!renderer) return {};
    GlyphCache glyphs(FontLocator::Find());
    SceneRenderer scene(renderer.get(), artwork.book(), artwork.sheet(), glyphs);
    EXPECT_TRUE(scene.ready());
    const engine::Vec2 size{kWidth, kHeight};
    RgbaImage picture(kWidth, kHeight);
    std::vector<Reading> readings;
    for (int frame = 0; frame <= kBurstFrames; ++frame) {
      if (frame > 0 && frame % everyFrames == 0) base->DecreaseHealth(1);
      engine.Step();
      engine.ui().FitCanvases(engine::Camera::main(engine.world()), size);
      scene.Draw(engine.world(), size);
      EXPECT_EQ(SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, picture.data(), kWidth * 4), 0);
      readings.push_back(Read(picture));
    }
    return readings;
  }

  engine::ComponentRegistry registry;
  engine::DataCatalog catalog = engine::DataCatalog::ReadFolder(SHARDKEEP_DATA_DIR);
  std::vector<std::string> errors;
  Artwork artwork{std::string(SHARDKEEP_DATA_DIR) + "/sprites.json", errors};
};

TEST_F(HurtFlashRender, ABurstOfHitsFlashesTheViewAtMostThreeTimesASecondAndNeverInSaturatedRed) {
  ASSERT_TRUE(errors.empty()) << errors.front();
  for (int everyFrames : {3, 12, 15, 18, 21, 30}) {
    SCOPED_TRACE("a hit every " + std::to_string(everyFrames) + " frames");
    const std::vector<Reading> readings = Burst(1, everyFrames);
    ASSERT_FALSE(readings.empty());
    std::vector<float> luminance, red;
    float redArea = 0, edgeLow = 1e9f, edgeHigh = 0;
    for (const Reading& r : readings) {
      luminance.push_back(r.luminance);
      red.push_back(r.red);
      redArea = std::max(redArea, r.redArea);
      edgeLow = std::min(edgeLow, r.edge);
      edgeHigh = std::max(edgeHigh, r.edge);
    }
    EXPECT_LE(MostInASecond(Transitions(luminance, kLuminanceStep)), 6) << "more than three luminance flashes in a second";
    EXPECT_LE(MostInASecond(Transitions(red, kRedStep)), 6) << "more than three red flashes in a second";
    EXPECT_LT(redArea, kMostRedArea) << "saturated red over a quarter of the view";
    EXPECT_GT(edgeHigh - edgeLow, 8) << "the hits show at the view's edge";
  }
}

TEST_F(HurtFlashRender, ReducedFlashesLeaveTheEdgesOfTheViewAlone) {
  ASSERT_TRUE(errors.empty()) << errors.front();
  const std::vector<Reading> readings = Burst(0, 18);
  ASSERT_FALSE(readings.empty());
  for (const Reading& r : readings) {
    EXPECT_NEAR(r.edge, readings.front().edge, 0.25f) << "a tint at the view's edge";
    EXPECT_NEAR(r.luminance, readings.front().luminance, kLuminanceStep / 4);
  }
}

}  // namespace
}  // namespace frontend
