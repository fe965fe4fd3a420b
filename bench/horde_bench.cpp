// The game under a horde, from the shipped data: the sandbox arena with N enemies walking in
// from beyond the edges of the view towards the crystal, and the default character firing all
// round. Each enemy that dies or reaches the crystal is replaced by another from the pool at the
// edge, so the horde stays at N; the crystal cannot fall and never levels up, so the frame is
// steady play. Reports the frame time and the heap allocations per frame ("allocs").

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string_view>

#include "bench/allocation_counter.h"
#include "bench/horde.h"
#include "bench/shipped_data.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"

namespace {

constexpr std::string_view kHordeTemplates[] = {"Slime"};
constexpr int kWarmUpFrames = 900;
// The aim sweeps round the character once every two seconds.
constexpr float kAimTurnFrames = 120;
constexpr float kAimRadiusPixels = 300;

void BM_Horde(benchmark::State& state) {
  bench::ShippedData data;
  engine::Engine engine;
  engine::SceneManager scenes(engine, data.registry(), data.catalog());
  if (!bench::ShippedData::LoadOrSkip(scenes, "sandbox", state)) return;
  bench::Horde horde(engine, static_cast<int>(state.range(0)), kHordeTemplates);
  if (!horde.ReadyOrSkip(state)) return;
  engine::InputState& input = engine.input();
  input.PushMouseButton(0, true);
  const engine::Vec2 centre = engine.viewport() * 0.5f;
  int frame = 0;
  auto step = [&] {
    const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(frame % static_cast<int>(kAimTurnFrames)) / kAimTurnFrames;
    input.PushMouseScreen(centre + engine::Vec2{std::cos(angle), std::sin(angle)} * kAimRadiusPixels);
    horde.Refill();
    engine.Step();
    ++frame;
  };
  for (int i = 0; i < kWarmUpFrames; ++i) step();

  const std::uint64_t allocationsBefore = bench::AllocationCounter::Count();
  for (auto _ : state) step();
  state.counters["allocs"] =
      static_cast<double>(bench::AllocationCounter::Count() - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(engine.world().objectCount());
}
BENCHMARK(BM_Horde)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
