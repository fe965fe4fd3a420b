// What the window's start costs before its first picture, part by part: reading the sprite and
// sound recipes, painting the sprite sheet (on all cores; run under `taskset -c 0` for a browser's
// single thread) and synthesizing the sound bank. The figures beside the time: pages and
// megabytes of painted pixels, sounds and megabytes of samples.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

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

void BM_PaintSpriteSheet(benchmark::State& state) {
  frontend::SpriteBook book = ReadSprites(state);
  double megabytes = 0, pages = 0;
  for (auto _ : state) {
    frontend::SpriteSheet sheet(book);
    pages = static_cast<double>(sheet.pages().size());
    megabytes = 0;
    for (const frontend::RgbaImage& page : sheet.pages()) megabytes += 4.0 * page.width() * page.height() / 1e6;
  }
  state.counters["sprites"] = static_cast<double>(book.sprites().size());
  state.counters["pages"] = pages;
  state.counters["MB"] = megabytes;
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

BENCHMARK(BM_ReadRecipes)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PaintSpriteSheet)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SynthesizeSounds)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
