// The day's best attempt on disk: a ten-minute recording with the mouse moving every frame (the
// most a player's input can be) is kept at the run's end, inside a frame, and read each time
// the menu's daily panel shows. Reported: the file's size.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <unistd.h>

#include "engine/engine.h"
#include "engine/input/input_recorder.h"
#include "game/stats/daily_best.h"

namespace {

constexpr int kTenMinutes = 10 * 60 * 60;
constexpr const char* kDate = "2026-12-24";

engine::Json TenMinuteRecording() {
  engine::Engine engine;
  engine::InputRecorder recorder(engine, engine::InputRecorder::Begin::WithHeldState);
  engine::InputState& input = engine.input();
  for (int frame = 0; frame < kTenMinutes; ++frame) {
    const float turn = static_cast<float>(frame) * 0.01f;
    input.PushMouseScreen({640 + 300 * std::cos(turn), 360 + 300 * std::sin(turn)});
    if (frame % 30 == 0) input.PushKey(frame % 60 == 0 ? engine::Key::D : engine::Key::A, (frame / 30) % 2 == 0);
    engine.Step();
  }
  return engine::Json{{"dataVersion", "0123456789abcdef"}, {"start", {{"scene", "game"}}}, {"events", recorder.events()}};
}

std::filesystem::path ScratchFolder() {
  return std::filesystem::temp_directory_path() / ("shardkeep-daily-bench-" + std::to_string(::getpid()));
}

void BM_KeepDailyBest(benchmark::State& state) {
  const engine::Json recording = TenMinuteRecording();
  const std::filesystem::path folder = ScratchFolder();
  float seconds = 600;
  for (auto _ : state) {
    game::DailyBest best(folder, kDate);
    benchmark::DoNotOptimize(best.Offer({kDate, seconds += 1, 1000, 20, recording}));
  }
  state.counters["fileBytes"] = static_cast<double>(std::filesystem::file_size(game::DailyBest(folder, kDate).File()));
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_KeepDailyBest)->Unit(benchmark::kMillisecond);

void BM_ReadDailyBest(benchmark::State& state) {
  const std::filesystem::path folder = ScratchFolder();
  game::DailyBest(folder, kDate).Offer({kDate, 600, 1000, 20, TenMinuteRecording()});
  for (auto _ : state) {
    game::DailyBest best(folder, kDate);
    benchmark::DoNotOptimize(best.best()->seconds);
  }
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ReadDailyBest)->Unit(benchmark::kMillisecond);

}  // namespace
