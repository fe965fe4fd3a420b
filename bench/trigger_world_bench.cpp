// One physics step of a crowded arena through the trigger world: move, build proxies, find
// pairs, walk the events as the adapter's dispatch would.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>

#include "bench/allocation_counter.h"
#include "bench/trigger_arena.h"
#include "engine/physics/trigger_world.h"

namespace bench {
namespace {

void BM_TriggerWorldStep(benchmark::State& state) {
  const auto count = static_cast<std::size_t>(state.range(0));
  TriggerArena arena(count);
  const double overlapsPerCircle = arena.MeanOverlapsPerCircle();
  engine::TriggerWorld world;
  const engine::CollisionMatrix matrix;
  std::array<std::size_t, 3> eventsByKind{};
  auto step = [&] {
    arena.Step();
    world.Step(arena.BuildProxies(), matrix);
    for (const engine::TriggerEvent& event : world.Events())
      ++eventsByKind[static_cast<int>(event.kind)];
  };
  for (int i = 0; i < TriggerArena::kWarmUpSteps; ++i) step();

  // Allocations are counted around the step alone: the benchmark loop itself may allocate.
  std::uint64_t allocations = 0;
  std::size_t pairs = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    const std::uint64_t before = AllocationCounter::Count();
    step();
    allocations += AllocationCounter::Count() - before;
    pairs += world.PairCount();
  }
  const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
  benchmark::DoNotOptimize(eventsByKind);
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["ns_per_collider"] = elapsed.count() / (iterations * static_cast<double>(count));
  state.counters["allocs"] = static_cast<double>(allocations) / iterations;
  state.counters["pairs"] = static_cast<double>(pairs) / iterations;
  state.counters["overlaps_per_circle"] = overlapsPerCircle;
}
BENCHMARK(BM_TriggerWorldStep)->RangeMultiplier(2)->Range(1024, 8192);

}  // namespace
}  // namespace bench
