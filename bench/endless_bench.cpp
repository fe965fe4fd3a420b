// An endless run late on. BM_EndlessHeldCrystal/M: the game scene started in endless, played by
// the bot from the selection; its crystal is kept whole so that every run reaches minute M (the
// enemies' growth and the boss's returns are as in play, only the crystal's end is held off).
// The run is stepped untimed to minute M, then the next 10 s of play (600 frames) are timed:
// time per frame, with the enemies alive, the bosses fallen and the heap allocations per frame.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

#include "autoplay/auto_player.h"
#include "bench/allocation_counter.h"
#include "bench/shipped_data.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "game/progression/crystal_base.h"
#include "game/progression/endless_run.h"
#include "game/progression/heat_ladder.h"

namespace {

constexpr int kMeasuredFrames = 600;
constexpr std::int32_t kHeldHealth = 1000;
constexpr std::uint64_t kSeed = 3;
// A run stepped this long without reaching the minute is given up.
constexpr std::uint64_t kFrameCap = 40 * 60 * 60;

void HoldCrystal() {
  if (game::炮塔槽* base = game::炮塔槽::Instance(); base && base->health < kHeldHealth) base->health = kHeldHealth;
}

void BM_EndlessHeldCrystal(benchmark::State& state) {
  const float untilSeconds = static_cast<float>(state.range(0)) * 60;
  for (auto _ : state) {
    state.PauseTiming();
    bench::ShippedData data;
    engine::EngineOptions options;
    options.seed = kSeed;
    engine::Engine engine(std::move(options));
    engine::SceneManager scenes(engine, data.registry(), data.catalog());
    engine::SceneStart start = engine::SceneStart::Named("game");
    start.arguments[std::string(game::HeatLadder::kEndlessArgument)] = "1";
    if (!scenes.LoadNow(start).empty()) {
      state.SkipWithError("the game scene does not load");
      return;
    }
    autoplay::AutoPlayer bot(autoplay::CardPolicy::Damage, kSeed);
    auto frame = [&] {
      HoldCrystal();
      bot.Think(engine.world(), engine.viewport(), engine.input());
      engine.Step();
    };
    while (game::炮塔槽::SurvivalSeconds() < untilSeconds && engine.time().frameCount() < kFrameCap) frame();
    if (game::炮塔槽::SurvivalSeconds() < untilSeconds) {
      state.SkipWithError("the run did not reach the minute");
      return;
    }
    const std::uint64_t before = bench::AllocationCounter::Count();
    const auto began = std::chrono::steady_clock::now();
    state.ResumeTiming();
    for (int i = 0; i < kMeasuredFrames; ++i) frame();
    state.PauseTiming();
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - began;
    state.counters["ms_per_frame"] = took.count() / kMeasuredFrames;
    state.counters["allocs_per_frame"] = static_cast<double>(bench::AllocationCounter::Count() - before) / kMeasuredFrames;
    const game::EndlessRun* endless = game::EndlessRun::Instance();
    state.counters["bosses_fallen"] = endless ? endless->bossesFallen() : 0;
    state.counters["growth"] = game::EndlessRun::Growth();
    state.counters["crystal_level"] = game::炮塔槽::Instance() ? game::炮塔槽::Instance()->level : 0;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_EndlessHeldCrystal)->Arg(20)->Arg(30)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
