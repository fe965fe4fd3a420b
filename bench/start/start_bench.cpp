// What the window's start costs before its first picture, part by part: reading the sprite and
// sound recipes, painting the whole sprite sheet and the part the window waits for (on all
// cores; `taskset -c 0` for a browser's single thread) and synthesizing the sound bank. The figures beside the time: pages and
// megabytes of painted pixels, sounds and megabytes of samples.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/engine.h"
#include "frontend/sdl/artwork.h"
#include "frontend/sdl/font_locator.h"
#include "frontend/sdl/glyph_cache.h"
#include "frontend/sdl/scene_renderer.h"
#include "frontend/sdl/sound_bank.h"
#include "frontend/sdl/sound_book.h"
#include "frontend/sdl/sprite_book.h"
#include "frontend/sdl/sprite_sheet.h"

namespace {

const std::filesystem::path kData = SHARDKEEP_DATA_DIR;
// The rate SDL's audio device asks for.
constexpr int kSampleRate = 48000;

frontend::SpriteBook ReadSprites(benchmark::State& state) {
  std::vector<std::string> errors;
  frontend::SpriteBook book = frontend::SpriteBook::Load(kData / "sprites.json", errors);
  if (!errors.empty()) state.SkipWithError(errors.front().c_str());
  return book;
}

frontend::SoundBook ReadSounds(benchmark::State& state) {
  std::vector<std::string> errors;
  frontend::SoundBook book = frontend::SoundBook::Load(kData / "sounds.json", errors);
  if (!errors.empty()) state.SkipWithError(errors.front().c_str());
  return book;
}

void BM_ReadRecipes(benchmark::State& state) {
  for (auto _ : state) {
    frontend::SpriteBook sprites = ReadSprites(state);
    frontend::SoundBook sounds = ReadSounds(state);
    benchmark::DoNotOptimize(sprites.sprites().size() + sounds.sounds().size());
  }
}

// Arg: the detail in percent (100: the recipes' own resolution; 50: what a 720-pixel window paints).
void BM_PaintSpriteSheet(benchmark::State& state) {
  frontend::SpriteBook book = ReadSprites(state);
  double megabytes = 0, pages = 0;
  for (auto _ : state) {
    frontend::SpriteSheet sheet(book, frontend::SheetPainting::AllAtOnce, static_cast<float>(state.range(0)) / 100);
    pages = static_cast<double>(sheet.pages().size());
    megabytes = 0;
    for (const frontend::RgbaImage& page : sheet.pages()) megabytes += 4.0 * page.width() * page.height() / 1e6;
  }
  state.counters["sprites"] = static_cast<double>(book.sprites().size());
  state.counters["pages"] = pages;
  state.counters["MB"] = megabytes;
}

// What the window waits for now: every level but the sharpest, which is painted after the
// first picture.
void BM_PaintSpriteSheetBeforeFirstPicture(benchmark::State& state) {
  frontend::SpriteBook book = ReadSprites(state);
  double share = 0;
  for (auto _ : state) {
    auto sheet = std::make_unique<frontend::SpriteSheet>(book, frontend::SheetPainting::SharpestLater,
                                                         static_cast<float>(state.range(0)) / 100);
    share = sheet->progress();
    // Stopping the painters of the sharpest levels is no part of the start.
    state.PauseTiming();
    sheet.reset();
    state.ResumeTiming();
  }
  state.counters["share painted"] = share;
}

void BM_SynthesizeSounds(benchmark::State& state) {
  frontend::SoundBook book = ReadSounds(state);
  double megabytes = 0;
  for (auto _ : state) {
    frontend::SoundBank bank(book, kSampleRate);
    megabytes = 0;
    for (const frontend::SoundRecipe& recipe : book.sounds())
      if (const std::vector<float>* samples = bank.Find(recipe.name)) megabytes += 4.0 * static_cast<double>(samples->size()) / 1e6;
  }
  state.counters["sounds"] = static_cast<double>(book.sounds().size());
  state.counters["MB"] = megabytes;
}

// The window's way to its first picture, less the scene and the sound: a 1280x720 window and its
// renderer, the artwork (first Arg 1: the sharpest levels later, as the window does; 0: all at
// once; second Arg 1: at the detail the window needs, as the window does; 0: at full detail),
// the glyphs, the sprite textures, one picture drawn and shown. Needs a display (xvfb-run -a).
void BM_WindowFirstPicture(benchmark::State& state) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    state.SkipWithError("no display: run under xvfb-run -a");
    return;
  }
  const auto painting = state.range(0) ? frontend::SheetPainting::SharpestLater : frontend::SheetPainting::AllAtOnce;
  engine::Engine engine;
  for (auto _ : state) {
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window(
        SDL_CreateWindow("start_bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, 0), SDL_DestroyWindow);
    std::unique_ptr<SDL_Renderer, void (*)(SDL_Renderer*)> renderer(
        window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED) : nullptr, SDL_DestroyRenderer);
    if (!renderer) {
      state.SkipWithError(SDL_GetError());
      break;
    }
    std::vector<std::string> errors;
    const frontend::DisplaySize display{state.range(1) ? 720.0f : 0.0f, 1};
    auto artwork = std::make_unique<frontend::Artwork>(kData / "sprites.json", errors, false, painting, display);
    frontend::GlyphCache glyphs(frontend::FontLocator::Find());
    auto scene = std::make_unique<frontend::SceneRenderer>(renderer.get(), artwork->book(), artwork->sheet(), glyphs);
    scene->Draw(engine.world(), {1280, 720});
    SDL_RenderPresent(renderer.get());
    state.PauseTiming();
    scene.reset();
    artwork.reset();
    state.ResumeTiming();
  }
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

BENCHMARK(BM_WindowFirstPicture)->Args({0, 0})->Args({1, 0})->Args({1, 1})->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_ReadRecipes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PaintSpriteSheet)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_PaintSpriteSheetBeforeFirstPicture)->Arg(100)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SynthesizeSounds)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
