// The game scene's character selection from the shipped data, walked with the gamepad's pad: the
// focus moves every tenth frame over the roster (the interface's navigation, the start control,
// the gold label and the zoomed-in arena behind them).

#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "bench/shipped_data.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"

namespace {

void BM_SelectionFrame(benchmark::State& state) {
  bench::ShippedData data;
  engine::Engine engine;
  engine::SceneManager scenes(engine, data.registry(), data.catalog());
  if (!bench::ShippedData::LoadOrSkip(scenes, "game", state)) return;
  engine::InputState& input = engine.input();
  const engine::GamepadButton pads[] = {engine::GamepadButton::DPadRight, engine::GamepadButton::DPadDown,
                                        engine::GamepadButton::DPadLeft, engine::GamepadButton::DPadUp};
  int frame = 0;
  auto step = [&] {
    if (frame % 10 == 0) {
      const engine::GamepadButton pad = pads[(frame / 10) % 4];
      input.PushGamepadButton(pad, true);
      input.PushGamepadButton(pad, false);
    }
    engine.Step();
    ++frame;
  };
  for (int i = 0; i < 120; ++i) step();

  std::uint64_t allocationsBefore = bench::AllocationCounter::Count();
  for (auto _ : state) step();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCounter::Count() - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(engine.world().objectCount());
}
BENCHMARK(BM_SelectionFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
