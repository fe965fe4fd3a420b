// The pacing of a run, from the shipped data: ten minutes of the sandbox with its spawners, the
// default character firing all round, and the crystal's level following the curve a player of
// average skill reaches (level 2 at 0:20, 5 at 1:30, 15 at 5:00, 30 at 10:00). The crystal
// cannot fall, so the run lasts. Reports the enemies on screen around minutes 1, 3, 5, 7 and just
// before the boss (counters "on_1min" ... "on_10min", each the mean of a census every half second
// over the ten seconds up to the mark), and every enemy alive at the last mark ("alive_10min").

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <utility>

#include "bench/shipped_data.h"
#include "engine/camera/camera.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "game/enemies/enemy.h"
#include "game/progression/crystal_base.h"
#include "game/progression/survival_timer.h"

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kCensusFrames = 30;
constexpr int kCensusWindowFrames = 600;
constexpr float kAimTurnFrames = 120;
constexpr float kAimRadiusPixels = 300;

// Crystal level against survival seconds, linear between the points.
constexpr std::array<std::pair<float, int>, 5> kLevelCurve{{{0, 1}, {20, 2}, {90, 5}, {300, 15}, {600, 30}}};

int LevelAt(float seconds) {
  for (std::size_t i = 1; i < kLevelCurve.size(); ++i) {
    const auto [t0, l0] = kLevelCurve[i - 1];
    const auto [t1, l1] = kLevelCurve[i];
    if (seconds <= t1) return l0 + static_cast<int>(static_cast<float>(l1 - l0) * (seconds - t0) / (t1 - t0));
  }
  return kLevelCurve.back().second;
}

struct Census {
  int onScreen = 0;
  int alive = 0;
};

void Count(const engine::SceneObject& object, engine::Vec2 halfView, Census& census) {
  if (!object.activeInHierarchy()) return;
  if (object.CompareTag("enemy") && object.GetComponent<game::Enemy>()) {
    ++census.alive;
    const engine::Vec3 at = object.position();
    if (std::abs(at.x) <= halfView.x && std::abs(at.y) <= halfView.y) ++census.onScreen;
  }
  for (const engine::SceneObject* child : object.children()) Count(*child, halfView, census);
}

Census TakeCensus(engine::Engine& engine) {
  const engine::Camera* camera = engine::Camera::main(engine::Engine::Current().world());
  const float halfHeight = camera ? camera->orthographicSize : 0;
  const engine::Vec2 halfView{halfHeight * engine.viewport().x / engine.viewport().y, halfHeight};
  Census census;
  for (const engine::SceneObject* root : engine.world().roots()) Count(*root, halfView, census);
  return census;
}

void BM_Pacing(benchmark::State& state) {
  bench::ShippedData data;
  for (auto _ : state) {
    engine::Engine engine;
    engine::SceneManager scenes(engine, data.registry(), data.catalog());
    if (!bench::ShippedData::LoadOrSkip(scenes, "sandbox", state)) return;
    engine::InputState& input = engine.input();
    input.PushMouseButton(0, true);
    const engine::Vec2 centre = engine.viewport() * 0.5f;
    const std::array<std::pair<int, std::string>, 5> samples{
        {{60, "on_1min"}, {180, "on_3min"}, {300, "on_5min"}, {420, "on_7min"}, {595, "on_10min"}}};
    std::size_t next = 0;
    double onScreenSum = 0;
    int censuses = 0;
    for (int frame = 0; next < samples.size(); ++frame) {
      const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(frame % static_cast<int>(kAimTurnFrames)) / kAimTurnFrames;
      input.PushMouseScreen(centre + engine::Vec2{std::cos(angle), std::sin(angle)} * kAimRadiusPixels);
      if (auto* base = game::炮塔槽::Instance()) {
        const game::计时器* clock = game::计时器::OnMainCamera(engine.world());
        base->level = LevelAt(clock ? clock->timer : 0);
        base->exp = 0;
        base->health = 1 << 30;
      }
      engine.Step();
      const int mark = samples[next].first * kFramesPerSecond;
      const int before = mark - (frame + 1);
      if (before < kCensusWindowFrames && before % kCensusFrames == 0) {
        const Census census = TakeCensus(engine);
        onScreenSum += census.onScreen;
        ++censuses;
        if (before == 0) {
          state.counters[samples[next].second] = onScreenSum / censuses;
          if (next + 1 == samples.size()) state.counters["alive_10min"] = census.alive;
          onScreenSum = 0;
          censuses = 0;
          ++next;
        }
      }
    }
  }
}
BENCHMARK(BM_Pacing)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
