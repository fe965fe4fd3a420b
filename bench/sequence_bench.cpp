#include <benchmark/benchmark.h>

#include "bench/allocation_counter.h"
#include "engine/sequence/sequence.h"
#include "engine/sequence/sequence_owner.h"
#include "engine/sequence/sequence_scheduler.h"
#include "engine/sequence/sequence_waits.h"

namespace {

engine::Sequence WaitOneFrame(int* finished) {
  co_await engine::NextFrame();
  ++*finished;
}

// One iteration is one frame: start a batch of sequences that wait one frame, then resume (and so
// end) the previous frame's batch.
void BM_SequenceChurn(benchmark::State& state) {
  const int perFrame = static_cast<int>(state.range(0));
  engine::SequenceScheduler scheduler;
  engine::SequenceOwner owner;
  std::uint64_t frame = 0;
  int finished = 0;
  auto runFrame = [&] {
    ++frame;
    scheduler.SetClock(frame / 60.0, frame / 60.0, frame);
    for (int i = 0; i < perFrame; ++i) scheduler.Start(owner, WaitOneFrame(&finished));
    scheduler.ResumeDue();
  };
  for (int i = 0; i < 3; ++i) runFrame();  // warm-up: slots and frames come from the heap once

  const std::uint64_t allocationsBefore = bench::AllocationCounter::Count();
  for (auto _ : state) runFrame();
  const std::uint64_t allocations = bench::AllocationCounter::Count() - allocationsBefore;

  benchmark::DoNotOptimize(finished);
  state.counters["allocs"] = benchmark::Counter(
      static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
  state.SetItemsProcessed(state.iterations() * perFrame);
}
BENCHMARK(BM_SequenceChurn)->Arg(10000);

}  // namespace
