// The autoplay bot, from the shipped data. BM_BotThink/N: the bot's thinking alone (the step is
// not timed) in the sandbox under a horde of N enemies kept at its size, with its heap
// allocations per frame ("allocs"). BM_BotRun: a whole run played by the bot from the selection
// of the game scene to its end, as the balance runs play it, with the frames it took and the
// simulation's frames per second ("fps", bot and game together).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <string_view>
#include <vector>

#include "autoplay/auto_player.h"
#include "bench/allocation_counter.h"
#include "bench/horde.h"
#include "bench/shipped_data.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "game/progression/crystal_base.h"

namespace {

constexpr std::string_view kHordeTemplates[] = {"Slime", "Runner", "Brute"};
constexpr int kWarmUpFrames = 900;
// A run that has not ended by then is cut (20 minutes of frames).
constexpr int kRunFrameCap = 20 * 60 * 60;

void BM_BotThink(benchmark::State& state) {
  bench::ShippedData data;
  engine::Engine engine;
  engine::SceneManager scenes(engine, data.registry(), data.catalog());
  if (!bench::ShippedData::LoadOrSkip(scenes, "sandbox", state)) return;
  bench::Horde horde(engine, static_cast<int>(state.range(0)), kHordeTemplates);
  if (!horde.ReadyOrSkip(state)) return;
  autoplay::AutoPlayer bot(autoplay::CardPolicy::Damage, 1);
  // The horde holds the crystal up, so the fight goes on.
  auto step = [&] {
    horde.Refill();
    engine.Step();
  };
  auto frame = [&] {
    bot.Think(engine.world(), engine.viewport(), engine.input());
    step();
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();

  std::uint64_t allocations = 0;
  for (auto _ : state) {
    const std::uint64_t before = bench::AllocationCounter::Count();
    bot.Think(engine.world(), engine.viewport(), engine.input());
    allocations += bench::AllocationCounter::Count() - before;
    state.PauseTiming();
    step();
    state.ResumeTiming();
  }
  state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
  const autoplay::SceneView view(engine.world(), engine.viewport());
  std::vector<autoplay::Sighting> enemies;
  view.CollectEnemies(enemies);
  if (view.CurrentScreen() != autoplay::Screen::Fight) state.SkipWithError("the fight ended: nothing measured");
  state.counters["enemies"] = static_cast<double>(enemies.size());
}
// A fixed count: the untimed steps under the horde would otherwise take minutes.
BENCHMARK(BM_BotThink)->Arg(500)->Arg(2000)->Iterations(600)->Unit(benchmark::kMicrosecond);

void BM_BotRun(benchmark::State& state) {
  for (auto _ : state) {
    bench::ShippedData data;
    engine::Engine engine;
    engine::SceneManager scenes(engine, data.registry(), data.catalog());
    if (!bench::ShippedData::LoadOrSkip(scenes, "game", state)) return;
    autoplay::AutoPlayer bot(autoplay::CardPolicy::Damage, 1);
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    for (; frames < kRunFrameCap && bot.outcome() == autoplay::RunOutcome::Playing; ++frames) {
      bot.Think(engine.world(), engine.viewport(), engine.input());
      engine.Step();
    }
    const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
    state.counters["frames"] = frames;
    state.counters["fps"] = static_cast<double>(frames) / seconds.count();
    state.counters["survived_s"] = game::炮塔槽::SurvivalSeconds();
  }
}
BENCHMARK(BM_BotRun)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
