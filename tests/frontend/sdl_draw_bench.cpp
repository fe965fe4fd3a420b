// Pictures per second with thousands of sprites, drawn by SDL's software renderer into a
// 1280 × 720 surface (no display needed): the slowest path the game can take. Run:
//   sdl_draw_bench [--benchmark_filter=...]

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/camera/camera.h"
#include "engine/core/random.h"
#include "engine/engine.h"
#include "engine/render/sprite_renderer.h"
#include "frontend/sdl/artwork.h"
#include "frontend/sdl/font_locator.h"
#include "frontend/sdl/glyph_cache.h"
#include "frontend/sdl/scene_renderer.h"
#include "tests/frontend/showcase_scene.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
const char* const kSprites[] = {"slime_1", "runner", "brute", "slimelet", "bullet", "bullet_fire", "orb_2", "bullet_thunder"};

// Loaded on the first call and then shared by all runs. DrawCrowd makes that call before its timed
// loop, so loading does not count.
const frontend::Artwork& Art() {
  static std::vector<std::string> errors;
  static frontend::Artwork artwork(std::string(SHARDKEEP_DATA_DIR) + "/sprites.json", errors);
  return artwork;
}

// The sample fight with its interface, plus `extra` enemies and bullets strewn over the view.
void AddCrowd(engine::Engine& engine, int extra) {
  // A fixed seed gives the same crowd in each run, which keeps timings comparable.
  engine::Random random(7);
  for (int i = 0; i < extra; ++i) {
    engine::SceneObject& object = engine.world().CreateObject("crowd");
    // The showcase camera shows 7 units up and down, and about 12.4 to each side at 16:9, so the
    // centres all lie in view.
    object.SetLocalPosition({random.Range(-12.0f, 12.0f), random.Range(-7.0f, 7.0f), 0});
    object.SetLocalRotation(random.Range(0.0f, 360.0f));
    float scale = random.Range(0.6f, 1.2f);
    object.SetLocalScale({scale, scale, 1});
    auto& sprite = object.AddComponent<engine::SpriteRenderer>();
    sprite.sprite = kSprites[i % std::size(kSprites)];
    // Three layers against eight sprite names: each name turns up in each layer, and the pattern
    // repeats after 24 objects.
    sprite.sortingOrder = i % 3;
  }
}

// The scene, surface and renderer are set up once per run; only drawing is timed.
void DrawCrowd(benchmark::State& state) {
  engine::Engine engine;
  frontend_test::BuildShowcase(engine, frontend_test::Showcase::Fight);
  AddCrowd(engine, static_cast<int>(state.range(0)));
  std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> surface(
      SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32), SDL_FreeSurface);
  std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(SDL_CreateSoftwareRenderer(surface.get()), SDL_DestroyRenderer);
  frontend::GlyphCache glyphs(frontend::FontLocator::Find());
  frontend::SceneRenderer scene(renderer.get(), Art().book(), Art().sheet(), glyphs);
  engine::Vec2 viewport{kWidth, kHeight};
  for (auto _ : state) {
    scene.Draw(engine.world(), viewport);
    // SDL queues draw commands. Without the flush the loop could time the queueing and miss the
    // pixel work.
    SDL_RenderFlush(renderer.get());
  }
  // As a rate, the count is divided by the elapsed time.
  state.counters["pictures/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  // Taken from the last picture; the scene does not change between pictures.
  state.counters["sprites"] = scene.lastStats().worldSprites;
  state.counters["draw calls"] = scene.lastStats().drawCalls;
}
// Zero extra sprites gives the cost of the fight alone. Wall-clock time is what decides the
// picture rate.
BENCHMARK(DrawCrowd)->Arg(0)->Arg(1000)->Arg(2000)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
