// The game's own frame, from the shipped data: the sandbox arena with the character walking in
// circles and firing without a pause (volleys, pooled bullets, reloads, the HUD).

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/allocation_counter.h"
#include "bench/shipped_data.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"

namespace {

void BM_SandboxFrame(benchmark::State& state) {
  bench::ShippedData data;
  engine::Engine engine;
  engine::SceneManager scenes(engine, data.registry(), data.catalog());
  if (!bench::ShippedData::LoadOrSkip(scenes, "sandbox", state)) return;
  engine::InputState& input = engine.input();
  input.PushMouseScreen({1100, 200});
  input.PushMouseButton(0, true);
  const engine::Key keys[] = {engine::Key::D, engine::Key::W, engine::Key::A, engine::Key::S};
  int frame = 0;
  auto step = [&] {
    // A quarter turn of walking every second.
    if (frame % 60 == 0) {
      input.PushKey(keys[(frame / 60 + 3) % 4], false);
      input.PushKey(keys[(frame / 60) % 4], true);
    }
    engine.Step();
    ++frame;
  };
  for (int i = 0; i < 600; ++i) step();  // ten seconds: every pool and buffer has grown

  std::uint64_t allocationsBefore = bench::AllocationCounter::Count();
  for (auto _ : state) step();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCounter::Count() - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(engine.world().objectCount());
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
