// The turret ring, from the shipped data: the sandbox arena with N turrets of all eight kinds
// (twice N, four times N…) around the crystal, each locked on to one of a ring of target
// dummies that circle through their range. Measures the turrets' own frame: lock-on, aim,
// volleys from the pool, recoil and squash tweens, the level badges. The turrets' experience
// threshold is lifted so that levels stay put, the enemy waves are switched off and the crystal
// neither levels up nor falls, so that every frame does the same work.

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "bench/shipped_data.h"
#include "engine/data/scene_manager.h"
#include "engine/engine.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/trigger_collider.h"
#include "game/progression/crystal_base.h"
#include "game/turrets/turret.h"

namespace {

constexpr const char* kTurretKinds[] = {"TurretGatling", "TurretCannon", "TurretScatter", "TurretTesla",
                                        "TurretFlame",   "TurretFrost",  "TurretHalo",    "TurretVoid"};

engine::Vec3 OnCircle(float radius, float turns) {
  const float angle = turns * 2 * std::numbers::pi_v<float>;
  return {radius * std::cos(angle), radius * std::sin(angle), 0};
}

void BM_TurretRing(benchmark::State& state) {
  const int turrets = static_cast<int>(state.range(0));
  bench::ShippedData data;
  engine::Engine engine;
  engine::SceneManager scenes(engine, data.registry(), data.catalog());
  if (!bench::ShippedData::LoadOrSkip(scenes, "sandbox", state)) return;
  engine::World& world = engine.world();
  if (engine::SceneObject* waves = world.FindPath("Spawners")) waves->SetActive(false);
  if (engine::SceneObject* crystal = world.FindPath("炮塔阵")) {
    game::炮塔槽& base = *crystal->GetComponent<game::炮塔槽>();
    base.level = game::炮塔槽::kLastLevelUpLevel + 1;
    base.health = 1 << 30;
  }
  for (int i = 0; i < turrets; ++i) {
    const engine::SceneObject* kind = world.FindTemplate(kTurretKinds[i % 8]);
    if (!kind) {
      state.SkipWithError("a turret template is missing");
      return;
    }
    const float ring = 2.5f + static_cast<float>(i / 16) * 1.2f;
    game::炮塔& turret = *world.Instantiate(*kind, OnCircle(ring, static_cast<float>(i) / 16), 0).GetComponent<game::炮塔>();
    turret.levelUpScale = 1e9f;
  }
  std::vector<engine::SceneObject*> dummies;
  for (int i = 0; i < turrets; ++i) {
    engine::SceneObject& dummy = world.CreateObject("Dummy");
    dummy.SetTag("enemy");
    dummy.AddComponent<engine::RigidBody>().constraints = engine::BodyConstraints::FreezePosition;
    dummy.AddComponent<engine::TriggerCircle>().radius = 0.4f;
    dummies.push_back(&dummy);
  }
  int frame = 0;
  auto step = [&] {
    for (std::size_t i = 0; i < dummies.size(); ++i)
      dummies[i]->SetPosition(OnCircle(4.5f, static_cast<float>(frame) / 600 + static_cast<float>(i) / static_cast<float>(dummies.size())));
    engine.Step();
    ++frame;
  };
  for (int i = 0; i < 600; ++i) step();  // ten seconds: every pool and buffer has grown

  std::uint64_t allocationsBefore = bench::AllocationCounter::Count();
  for (auto _ : state) step();
  state.counters["allocs_per_frame"] =
      static_cast<double>(bench::AllocationCounter::Count() - allocationsBefore) / static_cast<double>(state.iterations());
  state.counters["objects"] = static_cast<double>(world.objectCount());
  state.counters["us_per_turret"] = benchmark::Counter(static_cast<double>(turrets), benchmark::Counter::kIsIterationInvariantRate |
                                                                                        benchmark::Counter::kInvert);
}
BENCHMARK(BM_TurretRing)->RangeMultiplier(2)->Range(8, 64)->Unit(benchmark::kMicrosecond);

}  // namespace
