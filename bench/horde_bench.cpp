// The game under a horde, from the shipped data: the sandbox arena with N enemies walking in
// from beyond the edges of the view towards the crystal, and the default character firing all
// round. Each enemy that dies or reaches the crystal is replaced by another from the pool at the
// edge, so the horde stays at N; the crystal cannot fall and never levels up, so the frame is
// steady play. Reports the frame time and the heap allocations per frame ("allocs").

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/shipped_data.h"
#include "engine/camera/camera.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "game/core/object_pool.h"
#include "game/enemies/enemy_spawner.h"
#include "game/progression/crystal_base.h"

namespace {

constexpr const char* kHordeTemplate = "Slime";
constexpr int kWarmUpFrames = 900;
// The aim sweeps round the character once every two seconds.
constexpr float kAimTurnFrames = 120;
constexpr float kAimRadiusPixels = 300;

class Horde {
 public:
  Horde(engine::Engine& engine, int size) : engine_(engine), members_(static_cast<std::size_t>(size)) {}

  bool Ready() {
    engine::World& world = engine_.world();
    template_ = world.FindTemplate(kHordeTemplate);
    pool_ = game::ObjectPool::Instance();
    camera_ = engine::Camera::main();
    auto* base = game::炮塔槽::Instance();
    if (!template_ || !pool_ || !camera_ || !base) return false;
    // The bench keeps the horde at its size; the scene's own spawners stay off.
    if (engine::SceneObject* spawners = world.Find("Spawners")) spawners->SetActive(false);
    base->health = 1 << 30;
    base->demandEXP = 1 << 30;
    return true;
  }

  // Every member that has gone back to the pool is replaced by a fresh one at the edge.
  void Refill() {
    for (engine::ObjectRef& member : members_) {
      if (member && member->activeSelf()) continue;
      engine::SceneObject& enemy = pool_->GetObject(*template_);
      enemy.SetPosition(EdgePlace());
      member = enemy.ref();
    }
  }

 private:
  // Anywhere along one of the four edges where the spawners put their enemies.
  engine::Vec3 EdgePlace() {
    const int side = std::uniform_int_distribution<int>(0, 3)(random_);
    const engine::Vec3 edge = game::生成敌人::EdgePoint(side, camera_->orthographicSize);
    const float along = std::uniform_real_distribution<float>(-1, 1)(random_);
    if (side < 2) return edge + engine::Vec3{0, along * game::生成敌人::kSideOffsetMax, 0};
    return edge + engine::Vec3{along * game::生成敌人::kTopOffsetMax, 0, 0};
  }

  engine::Engine& engine_;
  std::vector<engine::ObjectRef> members_;
  const engine::SceneObject* template_ = nullptr;
  game::ObjectPool* pool_ = nullptr;
  engine::Camera* camera_ = nullptr;
  std::minstd_rand random_{7};
};

void BM_Horde(benchmark::State& state) {
  bench::ShippedData data;
  engine::Engine engine;
  engine::SceneManager scenes(engine, data.registry(), data.catalog());
  if (!bench::ShippedData::LoadOrSkip(scenes, "sandbox", state)) return;
  Horde horde(engine, static_cast<int>(state.range(0)));
  if (!horde.Ready()) {
    state.SkipWithError("the sandbox lacks the horde's enemy, the pool, the camera or the crystal");
    return;
  }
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
